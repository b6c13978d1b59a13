/*
 * Turns a source's box, quad or mesh into world-space triangles for the nav mesh builder, appended
 * to vertex and index arrays that several sources can share. The setters only store the shape in
 * local space; CollectTriangles applies the object's transform when called, so later movement
 * shows up only in a new collection. Box and quad faces get their winding corrected on the way
 * out, while mesh triangles keep the order of their indices.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// The builder takes a triangle as walkable when cross(b - a, c - a) points up, so every
// generated triangle is wound to face `outward`.
void PushTriangle(std::vector<float>& verts, std::vector<int>& tris, const Vec3& a, Vec3 b, Vec3 c, const Vec3& outward) {
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.f) std::swap(b, c);
  // Vertices are not shared between triangles, so a box adds 12 triangles and 36 vertices.
  const int base = static_cast<int>(verts.size() / 3);
  for (const Vec3& p : {a, b, c}) {
    verts.push_back(p.x);
    verts.push_back(p.y);
    verts.push_back(p.z);
  }
  tris.push_back(base);
  tris.push_back(base + 1);
  tris.push_back(base + 2);
}

}  // namespace

void NavMeshSource::SetBox(const Vec3& size, const Vec3& center) {
  _shape = Shape::Box;
  _size = size;
  _center = center;
}

void NavMeshSource::SetQuad(const Vec2& size, const Vec3& center) {
  _shape = Shape::Quad;
  // The quad's second extent goes into z, since it lies in the XZ plane: (4, 6) is stored as (4,
  // 0, 6).
  _size = Vec3(size.x, 0.f, size.y);
  _center = center;
}

void NavMeshSource::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  _shape = Shape::Mesh;
  _vertices = std::move(vertices);
  _indices = std::move(indices);
}

void NavMeshSource::CollectBoxCorners(Vec3 (&corners)[8]) const {
  const Mat4& m = GetTransform()->LocalToWorld();
  const Vec3 h = _size * 0.5f;
  // The bits of i pick the signs, so corner 5 (binary 101) is +x, -y, +z. The face table in
  // CollectTriangles depends on this order.
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = _center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    corners[i] = Vec3(m * Vec4(local, 1.f));
  }
}

void NavMeshSource::CollectTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
  if (_role != Role::Walkable) return;
  const Transform* t = GetTransform();
  const Mat4& m = t->LocalToWorld();
  switch (_shape) {
    case Shape::Box: {
      Vec3 c[8];
      CollectBoxCorners(c);
      const Vec3 mid = Vec3(m * Vec4(_center, 1.f));
      // Faces as corner quads (bit 0 = +x, bit 1 = +y, bit 2 = +z).
      static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                           {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
      for (const auto& f : kFaces) {
        // The direction from box centre to face centre is taken in world space, so it points
        // outward even under rotation or mirroring scale.
        const Vec3 faceMid = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
        PushTriangle(verts, tris, c[f[0]], c[f[1]], c[f[2]], faceMid - mid);
        PushTriangle(verts, tris, c[f[0]], c[f[2]], c[f[3]], faceMid - mid);
      }
      break;
    }
    case Shape::Quad: {
      const float hx = _size.x * 0.5f, hz = _size.z * 0.5f;
      const Vec3 p[4] = {Vec3(m * Vec4(_center + Vec3(-hx, 0.f, -hz), 1.f)), Vec3(m * Vec4(_center + Vec3(hx, 0.f, -hz), 1.f)),
                         Vec3(m * Vec4(_center + Vec3(hx, 0.f, hz), 1.f)), Vec3(m * Vec4(_center + Vec3(-hx, 0.f, hz), 1.f))};
      const Vec3 up = t->Up();
      PushTriangle(verts, tris, p[0], p[1], p[2], up);
      PushTriangle(verts, tris, p[0], p[2], p[3], up);
      break;
    }
    case Shape::Mesh: {
      // Taken before the vertices are appended, to shift local indices past what is already there:
      // with 24 floats present, base is 8 and index 2 becomes 10.
      const int base = static_cast<int>(verts.size() / 3);
      for (const Vec3& v : _vertices) {
        const Vec3 w = Vec3(m * Vec4(v, 1.f));
        verts.push_back(w.x);
        verts.push_back(w.y);
        verts.push_back(w.z);
      }
      const int count = static_cast<int>(_vertices.size());
      // A trailing group of fewer than three indices is ignored.
      for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const int a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;  // bad authoring: skip, never read past
        tris.push_back(base + a);
        tris.push_back(base + b);
        tris.push_back(base + c);
      }
      break;
    }
  }
}

void NavMeshSource::Describe(Fields& f) {
  f.Field("shape", _shape);
  f.Field("role", _role);
  f.Field("size", _size);
  f.Field("center", _center);
  f.Field("vertices", _vertices);
  f.Field("indices", _indices);
}

}  // namespace eng
