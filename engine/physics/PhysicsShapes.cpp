// Shape building and the exact per-shape tests behind casts and overlaps.
#include <btBulletDynamicsCommon.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsInternal.h"

namespace eng::physics_detail {

// Builds collision shapes and answers ray and sphere tests against them in the shape's own space.
// Each builder fills a ShapeData with a Bullet shape plus plain numbers (extents, radius, planes),
// and the tests at the end read those numbers, not the Bullet shape. BuildHull stores unscaled
// planes and volume, then calls ScaleHull to derive the scaled ones that RayHull reads. Ray
// directions must have unit length, because the sphere test leaves out the division by the
// direction's squared length.
btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

ShapeData::ShapeData() = default;
ShapeData::~ShapeData() = default;

namespace {

// Bullet keeps a margin inside boxes and around hulls; small pieces need a small one.
float MarginFor(float smallestHalfExtent) { return std::clamp(0.2f * smallestHalfExtent, 0.001f, 0.04f); }

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void BuildBox(ShapeData& out, const Vec3& halfExtents) {
  // A negative extent counts by its size and a zero one becomes 1e-4, so the box never has zero
  // thickness.
  const Vec3 h = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
  out.Kind = ShapeKind::Box;
  out.HalfExtents = h;
  out.Volume = 8.f * h.x * h.y * h.z;
  auto box = std::make_unique<btBoxShape>(ToBt(h));
  // The thinnest side sets the margin: half extents (1, 0.1, 2) give 0.2 * 0.1 = 0.02.
  box->setMargin(MarginFor(std::min({h.x, h.y, h.z})));
  out.Shape = std::move(box);
}

void BuildSphere(ShapeData& out, float radius) {
  const float r = std::max(std::abs(radius), 1e-4f);
  out.Kind = ShapeKind::Sphere;
  out.Radius = r;
  out.Volume = 4.f / 3.f * kPi * r * r * r;
  out.Shape = std::make_unique<btSphereShape>(r);
}

void BuildCapsule(ShapeData& out, float radius, float halfHeight, int axis) {
  const float r = std::max(std::abs(radius), 1e-4f);
  const float hh = std::max(halfHeight, 0.f);
  out.Kind = ShapeKind::Capsule;
  out.Radius = r;
  out.HalfHeight = hh;
  out.Axis = std::clamp(axis, 0, 2);
  out.Volume = kPi * r * r * 2.f * hh + 4.f / 3.f * kPi * r * r * r;
  if (out.Axis == 0) out.Shape = std::make_unique<btCapsuleShapeX>(r, 2.f * hh);
  else if (out.Axis == 2) out.Shape = std::make_unique<btCapsuleShapeZ>(r, 2.f * hh);
  else out.Shape = std::make_unique<btCapsuleShape>(r, 2.f * hh);
}

// Writes error only when it returns false. BasePlanes may already have been changed by then, so a
// failed ShapeData must not be used as a hull.
bool BuildHull(ShapeData& out, const std::vector<Vec3>& points, const Vec3& scale, std::string& error) {
  if (points.size() < 4) {
    error = "a convex hull needs at least 4 points, the mesh has " + std::to_string(points.size());
    return false;
  }
  for (const Vec3& p : points)
    if (!Finite(p)) {
      error = "the mesh has a point that is not a finite number";
      return false;
    }
  btConvexHullComputer hull;
  // The stride lets Bullet read the points in place, and the two zeros ask for a hull that is not
  // shrunk.
  hull.compute(&points[0].x, static_cast<int>(sizeof(Vec3)), static_cast<int>(points.size()), 0.f, 0.f);
  const int faceCount = hull.faces.size();
  if (hull.vertices.size() < 4 || faceCount < 4) {
    error = "the mesh's points lie in one plane (or on one line), so they enclose no volume";
    return false;
  }
  // The mean of the hull's vertices lies inside it, which makes it a reference point for turning
  // normals outwards and for summing the volume.
  Vec3 centroid(0.f);
  for (int i = 0; i < hull.vertices.size(); ++i) centroid += FromBt(hull.vertices[i]);
  centroid /= static_cast<float>(hull.vertices.size());

  out.BasePlanes.clear();
  float volume = 0.f;
  std::vector<Vec3> ring;
  for (int f = 0; f < faceCount; ++f) {
    ring.clear();
    const btConvexHullComputer::Edge* start = &hull.edges[hull.faces[f]];
    const btConvexHullComputer::Edge* e = start;
    // Follows the face's edges until it is back at the first; the size cap ends the walk if that
    // never happens.
    do {
      ring.push_back(FromBt(hull.vertices[e->getTargetVertex()]));
      e = e->getNextEdgeOfFace();
    } while (e != start && ring.size() < 1024);
    // Newell's normal copes with slightly non-planar faces.
    Vec3 n(0.f), mid(0.f);
    for (size_t i = 0; i < ring.size(); ++i) {
      const Vec3& a = ring[i];
      const Vec3& b = ring[(i + 1) % ring.size()];
      n += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
      mid += a;
    }
    mid /= static_cast<float>(ring.size());
    const float len = glm::length(n);
    // The length is twice the face's area. A sliver has no reliable normal, so it adds neither a
    // plane nor volume.
    if (len < 1e-12f) continue;
    n /= len;
    float offset = glm::dot(n, mid);
    // Normals must point outwards, since RayHull tells entry from exit by their sign. With the
    // centroid at the origin, normal (-1,0,0) and offset -1 become (1,0,0) and 1.
    if (glm::dot(n, centroid) > offset) {
      n = -n;
      offset = -offset;
    }
    out.BasePlanes.push_back({n, offset});
    // Cuts the face into a fan of triangles from ring[0]; each forms a tetrahedron with the
    // centroid, whose volume is a sixth of the triple product.
    for (size_t i = 1; i + 1 < ring.size(); ++i)
      volume += std::abs(glm::dot(ring[0] - centroid, glm::cross(ring[i] - centroid, ring[i + 1] - centroid))) / 6.f;
  }
  // Checked again because skipped slivers may leave too few planes to close a solid.
  if (out.BasePlanes.size() < 4 || volume < 1e-12f) {
    error = "the mesh's points enclose no volume";
    return false;
  }
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (int i = 0; i < hull.vertices.size(); ++i) {
    lo = glm::min(lo, FromBt(hull.vertices[i]));
    hi = glm::max(hi, FromBt(hull.vertices[i]));
  }
  // Bullet copies the points here, so the shape outlives the local hull.
  auto shape = std::make_unique<btConvexHullShape>(&hull.vertices[0][0], hull.vertices.size(), static_cast<int>(sizeof(btVector3)));
  const Vec3 ext = (hi - lo) * 0.5f * glm::abs(scale);
  shape->setMargin(MarginFor(std::min({ext.x, ext.y, ext.z})) * 0.5f);
  out.Kind = ShapeKind::Hull;
  out.BaseVolume = volume;
  out.Shape = std::move(shape);
  // Must come last: it needs Shape, BasePlanes and BaseVolume in place.
  ScaleHull(out, scale);
  return true;
}

// Starts from the base planes and base volume each time, so repeated calls do not pile up scale or
// rounding. The 1e-6 floor keeps the division by sc finite.
void ScaleHull(ShapeData& s, const Vec3& scale) {
  const Vec3 sc = glm::max(glm::abs(scale), Vec3(1e-6f));
  s.Scale = scale;
  s.Shape->setLocalScaling(ToBt(sc));
  s.Planes.resize(s.BasePlanes.size());
  for (size_t i = 0; i < s.BasePlanes.size(); ++i) {
    // A plane n·p = d maps under p' = s⊙p to (n/s)·p' = d.
    const Vec3 n = s.BasePlanes[i].Normal / sc;
    // Dividing the offset by the same length keeps the plane in place: x = 1 under scale 2 gives
    // normal 0.5 and length 0.5, so the offset becomes 1 / 0.5 = 2.
    const float len = glm::length(n);
    s.Planes[i] = {n / len, s.BasePlanes[i].Offset / len};
  }
  s.Volume = s.BaseVolume * sc.x * sc.y * sc.z;
}

bool BuildMesh(ShapeData& out, const CollisionMesh& mesh, const Vec3& scale, std::string& error) {
  if (mesh.Indices.size() < 3 || mesh.Indices.size() % 3 != 0) {
    error = "a triangle mesh needs a multiple of 3 indices, the mesh has " + std::to_string(mesh.Indices.size());
    return false;
  }
  // The scale is baked into the vertices, unlike a hull's, so a new scale means building the mesh
  // again.
  out.MeshVertices.resize(mesh.Vertices.size() * 3);
  for (size_t i = 0; i < mesh.Vertices.size(); ++i) {
    const Vec3 v = mesh.Vertices[i] * scale;
    // Tested after scaling, so a product that overflows is caught too.
    if (!Finite(v)) {
      error = "the mesh has a point that is not a finite number";
      return false;
    }
    out.MeshVertices[i * 3 + 0] = v.x;
    out.MeshVertices[i * 3 + 1] = v.y;
    out.MeshVertices[i * 3 + 2] = v.z;
  }
  out.MeshIndices.resize(mesh.Indices.size());
  for (size_t i = 0; i < mesh.Indices.size(); ++i) {
    if (mesh.Indices[i] >= mesh.Vertices.size()) {
      error = "the mesh has an index past its last vertex";
      return false;
    }
    out.MeshIndices[i] = static_cast<int>(mesh.Indices[i]);
  }
  // Bullet keeps pointers into MeshIndices and MeshVertices rather than copies, so neither may be
  // resized or freed while the shape is in use. The shape in turn points at MeshInterface.
  out.MeshInterface = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(out.MeshIndices.size() / 3), out.MeshIndices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(mesh.Vertices.size()), out.MeshVertices.data(), static_cast<int>(3 * sizeof(float)));
  out.Shape = std::make_unique<btBvhTriangleMeshShape>(out.MeshInterface.get(), true, true);
  out.Kind = ShapeKind::Mesh;
  out.Volume = 0.f;
  return true;
}

// --- Exact tests -----------------------------------------------------------------
namespace {

// Clips the ray against the three pairs of faces: tmin is the latest entry, tmax the earliest
// exit, and a gap between them is a miss. From (-3,0,0) along +x with half extents 1, x gives 2
// and 4, so t = 2 and the normal is (-1,0,0).
bool RayBox(const Vec3& h, const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& normal) {
  float tmin = -std::numeric_limits<float>::infinity(), tmax = maxT;
  int axis = -1;
  float sign = 0.f;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces can't cross them; it misses if it starts outside them,
    // otherwise this axis sets no limit.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > h[i]) return false;
      continue;
    }
    const float inv = 1.f / d[i];
    float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = d[i] > 0.f ? -1.f : 1.f;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmin <= kOriginSkin) return false;  // inside or on the surface
  t = tmin;
  normal = Vec3(0.f);
  normal[axis] = sign;
  return true;
}

// Gives the nearer crossing only, and t may be negative or past the ray's end; callers must check
// the range. From (-3,0,0) along +x at a unit sphere: b = -3, c = 8, disc = 1, t = 2.
bool RaySphere(const Vec3& centre, float r, const Vec3& o, const Vec3& d, float& t) {
  const Vec3 oc = o - centre;
  const float b = glm::dot(oc, d);
  const float c = glm::dot(oc, oc) - r * r;
  const float disc = b * b - c;
  if (disc < 0.f) return false;
  t = -b - std::sqrt(disc);
  return true;
}

// Squared distance from p to the segment of half length hh centred on the origin; axis must have
// unit length.
float SegmentDistance2(const Vec3& p, const Vec3& axis, float hh, Vec3* closest = nullptr) {
  const Vec3 q = axis * std::clamp(glm::dot(p, axis), -hh, hh);
  if (closest) *closest = q;
  const Vec3 e = p - q;
  return glm::dot(e, e);
}

bool RayCapsule(const ShapeData& s, const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& normal) {
  Vec3 axis(0.f);
  axis[s.Axis] = 1.f;
  const float r = s.Radius, hh = s.HalfHeight;
  if (SegmentDistance2(o, axis, hh) <= r * r) return false;  // inside or on
  float best = std::numeric_limits<float>::infinity();
  // Dropping the part along the axis turns the side test into a ray against a circle.
  const Vec3 op = o - axis * glm::dot(o, axis), dp = d - axis * glm::dot(d, axis);
  const float a = glm::dot(dp, dp);
  if (a > 1e-12f) {
    const float b = glm::dot(op, dp), c = glm::dot(op, op) - r * r;
    const float disc = b * b - a * c;
    if (disc >= 0.f) {
      const float tc = (-b - std::sqrt(disc)) / a;
      // The cylinder is tested as if endless, so a hit beyond its ends is left to the cap spheres.
      if (std::abs(glm::dot(o + d * tc, axis)) <= hh) best = tc;
    }
  }
  float ts;
  // The smallest of the three candidates is where the line enters the capsule, so a cap's inner
  // half never wins over the side.
  if (RaySphere(axis * hh, r, o, d, ts)) best = std::min(best, ts);
  if (RaySphere(-axis * hh, r, o, d, ts)) best = std::min(best, ts);
  if (!(best > kOriginSkin) || best > maxT) return false;
  t = best;
  Vec3 q;
  const Vec3 p = o + d * t;
  // The direction from the nearest point of the core segment is the right normal on both side and
  // caps.
  SegmentDistance2(p, axis, hh, &q);
  normal = SafeNormalize(p - q);
  return true;
}

// The same clipping as RayBox over any number of planes: those facing the ray raise tmin, the
// others lower tmax. The normal is that of the last plane entered.
bool RayHull(const ShapeData& s, const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& normal) {
  float tmin = -std::numeric_limits<float>::infinity(), tmax = maxT;
  int best = -1;
  for (size_t i = 0; i < s.Planes.size(); ++i) {
    const HullPlane& p = s.Planes[i];
    const float denom = glm::dot(p.Normal, d);
    const float dist = glm::dot(p.Normal, o) - p.Offset;
    if (std::abs(denom) < 1e-12f) {
      if (dist > 0.f) return false;
      continue;
    }
    const float ti = -dist / denom;
    if (denom < 0.f) {
      if (ti > tmin) {
        tmin = ti;
        best = static_cast<int>(i);
      }
    } else {
      tmax = std::min(tmax, ti);
    }
    if (tmin > tmax) return false;
  }
  if (best < 0 || tmin <= kOriginSkin) return false;
  t = tmin;
  normal = s.Planes[best].Normal;
  return true;
}

}  // namespace

// Takes and returns everything in the shape's space. Read t and normal only after true, since a
// rejected sphere hit has already written t.
bool RayShape(const ShapeData& s, const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& normal) {
  switch (s.Kind) {
    case ShapeKind::Box: return RayBox(s.HalfExtents, o, d, maxT, t, normal);
    case ShapeKind::Sphere:
      if (!RaySphere(Vec3(0.f), s.Radius, o, d, t) || !(t > kOriginSkin) || t > maxT) return false;
      normal = SafeNormalize(o + d * t);
      return true;
    case ShapeKind::Capsule: return RayCapsule(s, o, d, maxT, t, normal);
    case ShapeKind::Hull: return RayHull(s, o, d, maxT, t, normal);
    // Meshes end up here, so false for one does not mean that the ray missed.
    default: return false;
  }
}

// Returns 1 for touching, 0 for apart and -1 when the kind has no test here (hulls and meshes).
// Compare the value explicitly, as -1 would count as true.
int SphereTouchesShape(const ShapeData& s, const Vec3& c, float r) {
  switch (s.Kind) {
    case ShapeKind::Box: {
      // The clamped centre is the box's nearest point; a centre inside gives distance 0 and so
      // touches.
      const Vec3 q = glm::clamp(c, -s.HalfExtents, s.HalfExtents);
      const Vec3 e = c - q;
      return glm::dot(e, e) <= r * r ? 1 : 0;
    }
    case ShapeKind::Sphere: return glm::dot(c, c) <= (r + s.Radius) * (r + s.Radius) ? 1 : 0;
    case ShapeKind::Capsule: {
      Vec3 axis(0.f);
      axis[s.Axis] = 1.f;
      // Growing the capsule by r reduces the sphere to a point. With radius 0.5, half height 1 and
      // r = 0.5, a centre 2 up the axis is 1 from the segment, just touching.
      const float rr = r + s.Radius;
      return SegmentDistance2(c, axis, s.HalfHeight) <= rr * rr ? 1 : 0;
    }
    default: return -1;
  }
}

}  // namespace eng::physics_detail
