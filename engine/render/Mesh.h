// Mesh: triangles on the CPU (positions, normals, texture coordinates), shared by
// every renderer that shows it. Backends upload a mesh once, keyed by its id.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

struct MeshVertex {
  Vec3 Position{0.f};
  Vec3 Normal{0.f, 1.f, 0.f};
  Vec2 Uv{0.f};
};

struct Bounds {
  Vec3 Min{0.f};
  Vec3 Max{0.f};
  Vec3 Center() const { return (Min + Max) * 0.5f; }
  Vec3 Extents() const { return (Max - Min) * 0.5f; }
};

class Mesh {
 public:
  Mesh();

  std::vector<MeshVertex> Vertices;
  std::vector<uint32_t> Indices;  // triangles, clockwise seen from the front (left-handed)

  // Gives every triangle its own vertices and face normal: the faceted low-poly look.
  void MakeFlat();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return _bounds; }
  size_t TriangleCount() const { return Indices.size() / 3; }
  // Unique per mesh; backends key their uploaded buffers by it.
  uint32_t Id() const { return _id; }

 private:
  Bounds _bounds;
  uint32_t _id;
};

}  // namespace eng
