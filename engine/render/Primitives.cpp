/*
 * Builds vertex and index lists for simple solids, flat shapes and height fields. Box and quad are
 * put together from AddQuad; sphere, capsule, cylinder and cone are profiles spun by Lathe; the
 * plane is a flat terrain stretched to size. The builders wind triangles clockwise seen from the
 * front and pass the mesh through Finish before returning it. MeshCache::Get builds a unit shape
 * on its first request and hands out the same mesh afterwards.
 */
#include "engine/render/Primitives.h"

#include <cmath>

namespace eng {
namespace {

// Appends a quad a-b-c-d (clockwise seen from the front).
void AddQuad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& uvMin, const Vec2& uvMax) {
  // Indices are offset by the vertices already there, so several quads can go into one mesh.
  const auto base = static_cast<uint32_t>(m.Vertices.size());
  m.Vertices.push_back({a, {}, {uvMin.x, uvMin.y}});
  m.Vertices.push_back({b, {}, {uvMin.x, uvMax.y}});
  m.Vertices.push_back({c, {}, {uvMax.x, uvMax.y}});
  m.Vertices.push_back({d, {}, {uvMax.x, uvMin.y}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.Indices.push_back(base + i);
}

Mesh Finish(Mesh m) {
  // Runs after all vertices and indices are in place; the builders leave the middle field of each
  // vertex empty until here.
  m.MakeFlat();
  m.RecalculateBounds();
  return m;
}

// A surface of revolution around Y from a profile of (radius, y) points, bottom to top.
Mesh Lathe(std::span<const Vec2> profile, int segments, bool capBottom, bool capTop) {
  Mesh m;
  const int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s <= segments; ++s) {
      // Each row has segments + 1 vertices: the last repeats the first position but with u = 1, so
      // the texture closes without running backwards. With 12 segments a row takes 13. The profile
      // needs at least two points, as v divides by rows - 1.
      const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec2 p = profile[r];
      m.Vertices.push_back({{p.x * std::sin(a), p.y, p.x * std::cos(a)}, {}, {static_cast<float>(s) / segments, static_cast<float>(r) / (rows - 1)}});
    }
  const int stride = segments + 1;
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      // i0 and i1 lie on the lower row, i2 and i3 above them. The winding faces outwards only if
      // the profile runs bottom to top. Where a row has radius 0, one of the two triangles has no
      // area and the other closes the tip.
      const auto i0 = static_cast<uint32_t>(r * stride + s), i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      m.Indices.insert(m.Indices.end(), {i0, i3, i2, i0, i1, i3});
    }
  auto cap = [&](int row, bool up) {
    const Vec2 p = profile[row];
    // A row of radius 0 is already closed by the side, so it gets no cap.
    if (p.x <= 0.f) return;
    const auto centre = static_cast<uint32_t>(m.Vertices.size());
    m.Vertices.push_back({{0.f, p.y, 0.f}, {}, {0.5f, 0.5f}});
    for (int s = 0; s < segments; ++s) {
      // The rim reuses the row's own vertices and only the centre is new. The two caps face
      // opposite ways, hence the swapped order of a and b.
      const auto a = static_cast<uint32_t>(row * stride + s), b = a + 1;
      if (up) m.Indices.insert(m.Indices.end(), {centre, a, b});
      else m.Indices.insert(m.Indices.end(), {centre, b, a});
    }
  };
  if (capBottom) cap(0, false);
  if (capTop) cap(rows - 1, true);
  return m;
}

}  // namespace

Mesh MakeBox(const Vec3& size) {
  Mesh m;
  const Vec3 h = size * 0.5f;
  const Vec2 u0{0.f}, u1{1.f};
  // Each face listed clockwise when seen from outside.
  AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, u0, u1);  // -Z
  AddQuad(m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, u0, u1);      // +Z
  AddQuad(m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, u0, u1);  // -X
  AddQuad(m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, u0, u1);      // +X
  AddQuad(m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, u0, u1);      // +Y
  AddQuad(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, u0, u1);  // -Y
  return Finish(std::move(m));
}

Mesh MakeSphere(float radius, int segments, int rings) {
  std::vector<Vec2> profile;
  for (int r = 0; r <= rings; ++r) {
    // Goes from -90 to +90 degrees. With 8 rings the step is 22.5 degrees and point 4 is the
    // equator at y = 0.
    const float a = kPi * static_cast<float>(r) / static_cast<float>(rings) - kPi * 0.5f;
    profile.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  // cos of a rounded quarter turn is not exactly 0, so the poles are set by hand to make their
  // vertices coincide.
  profile.front().x = profile.back().x = 0.f;
  return Finish(Lathe(profile, segments, false, false));
}

Mesh MakeCapsule(float radius, float height, int segments, int capRings) {
  // Half the straight part: height 2 and radius 0.5 give 0.5. A height below the diameter gives 0,
  // so the shape becomes a sphere that is taller than asked.
  const float half = std::max(height * 0.5f - radius, 0.f);
  std::vector<Vec2> profile;
  for (int r = 0; r <= capRings; ++r) {
    const float a = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(r) / static_cast<float>(capRings);
    profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
  }
  // Starts with the equator again, now at +half; the strip between the two equator rows is the
  // straight wall. With 3 cap rings the profile has 8 points.
  for (int r = 0; r <= capRings; ++r) {
    const float a = kPi * 0.5f * static_cast<float>(r) / static_cast<float>(capRings);
    profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
  }
  profile.front().x = profile.back().x = 0.f;
  return Finish(Lathe(profile, segments, false, false));
}

Mesh MakeCylinder(float radius, float height, int segments) {
  const Vec2 profile[] = {{radius, -height * 0.5f}, {radius, height * 0.5f}};
  return Finish(Lathe(profile, segments, true, true));
}

Mesh MakeCone(float radius, float height, int segments) {
  // The tip has radius 0, so only the base is capped.
  const Vec2 profile[] = {{radius, 0.f}, {0.f, height}};
  return Finish(Lathe(profile, segments, true, false));
}

Mesh MakePlane(float sizeX, float sizeZ, int cells) {
  // Fewer than one cell makes MakeTerrain return an empty mesh.
  std::vector<float> flat(static_cast<size_t>((cells + 1) * (cells + 1)), 0.f);
  Mesh m = MakeTerrain(flat, cells + 1, cells + 1, 1.f, 1.f);
  for (MeshVertex& v : m.Vertices) {
    // The unit grid is cells wide, so this stretches it to sizeX. With 1 cell and size 10, x goes
    // from 0.5 to 5, and the texture coordinate, read after scaling, becomes 1.
    v.Position.x *= sizeX / cells;
    v.Position.z *= sizeZ / cells;
    v.Uv = {v.Position.x / sizeX + 0.5f, v.Position.z / sizeZ + 0.5f};
  }
  // The bounds from MakeTerrain were those of the unscaled grid.
  m.RecalculateBounds();
  return m;
}

Mesh MakeQuad(float sizeX, float sizeY) {
  Mesh m;
  const float x = sizeX * 0.5f, y = sizeY * 0.5f;
  AddQuad(m, {-x, -y, 0.f}, {-x, y, 0.f}, {x, y, 0.f}, {x, -y, 0.f}, {0.f, 0.f}, {1.f, 1.f});
  return Finish(std::move(m));
}

Mesh MakeTerrain(std::span<const float> heights, int countX, int countZ, float cellSize, float uvTile) {
  Mesh m;
  // Too few samples or a side under 2 gives an empty mesh, not an error.
  if (countX < 2 || countZ < 2 || heights.size() < static_cast<size_t>(countX) * countZ) return m;
  // Three samples 2 apart start at -2 and end at 2.
  const float ox = -0.5f * cellSize * (countX - 1), oz = -0.5f * cellSize * (countZ - 1);
  for (int z = 0; z < countZ; ++z)
    for (int x = 0; x < countX; ++x) {
      const Vec3 p{ox + x * cellSize, heights[static_cast<size_t>(z) * countX + x], oz + z * cellSize};
      m.Vertices.push_back({p, {}, {p.x / uvTile, p.z / uvTile}});
    }
  for (int z = 0; z + 1 < countZ; ++z)
    for (int x = 0; x + 1 < countX; ++x) {
      // i1 is the next sample in x, i2 the next in z. Even cells are split from i0 to i3, odd ones
      // from i1 to i2.
      const auto i0 = static_cast<uint32_t>(z * countX + x), i1 = i0 + 1, i2 = i0 + countX, i3 = i2 + 1;
      // Alternate the diagonal so the facets do not all lean one way.
      if ((x + z) % 2 == 0) m.Indices.insert(m.Indices.end(), {i0, i2, i3, i0, i3, i1});
      else m.Indices.insert(m.Indices.end(), {i0, i2, i1, i1, i2, i3});
    }
  return Finish(std::move(m));
}

std::shared_ptr<const Mesh> MeshCache::Get(PrimitiveType type) {
  const int i = static_cast<int>(type);
  // None and values outside the enum give null; the upper limit must match the length of _meshes.
  if (i <= 0 || i >= 8) return nullptr;
  if (!_meshes[i]) {
    switch (type) {
      case PrimitiveType::Box: _meshes[i] = std::make_shared<const Mesh>(MakeBox(Vec3(1.f))); break;
      case PrimitiveType::Sphere: _meshes[i] = std::make_shared<const Mesh>(MakeSphere(0.5f)); break;
      case PrimitiveType::Capsule: _meshes[i] = std::make_shared<const Mesh>(MakeCapsule(0.5f, 2.f)); break;
      case PrimitiveType::Cylinder: _meshes[i] = std::make_shared<const Mesh>(MakeCylinder(0.5f, 2.f)); break;
      case PrimitiveType::Cone: _meshes[i] = std::make_shared<const Mesh>(MakeCone(0.5f, 1.f)); break;
      case PrimitiveType::Plane: _meshes[i] = std::make_shared<const Mesh>(MakePlane(10.f, 10.f)); break;
      case PrimitiveType::Quad: _meshes[i] = std::make_shared<const Mesh>(MakeQuad(1.f, 1.f)); break;
      case PrimitiveType::None: break;
    }
  }
  return _meshes[i];
}

}  // namespace eng
