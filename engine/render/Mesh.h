// Mesh: triangles on the CPU (positions, normals, texture coordinates, and for a skinned
// mesh up to four joints with weights a vertex), shared by every renderer that shows it.
// Backends upload a mesh once, keyed by its id, again when its version changes, and free
// what they uploaded once the mesh is gone.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

struct MeshVertex {
  Vec3 Position{0.f};
  Vec3 Normal{0.f, 1.f, 0.f};
  Vec2 Uv{0.f};
};

// Which bones of the renderer's palette move a vertex, and by how much (weights sum to 1).
struct VertexSkin {
  std::array<uint16_t, 4> Joints{0, 0, 0, 0};
  Vec4 Weights{1.f, 0.f, 0.f, 0.f};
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
  // A copy is a new mesh with an id of its own; a moved-from mesh gets a fresh id too.
  Mesh(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(const Mesh& other);
  Mesh& operator=(Mesh&& other) noexcept;
  ~Mesh();

  std::vector<MeshVertex> Vertices;
  std::vector<uint32_t> Indices;  // triangles, clockwise seen from the front (left-handed)
  std::vector<VertexSkin> Skin;   // empty, or one entry a vertex

  // Gives every triangle its own vertices and face normal: the faceted low-poly look.
  void MakeFlat();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return _bounds; }
  size_t TriangleCount() const { return Indices.size() / 3; }
  bool IsSkinned() const { return !Skin.empty() && Skin.size() == Vertices.size(); }
  // Unique per mesh; backends key their uploaded buffers by it.
  uint32_t Id() const { return _id; }
  // Call after changing the vertices or indices of a mesh already drawn.
  void MarkChanged() { ++_version; }
  uint32_t Version() const { return _version; }

  // Ids of meshes destroyed since the last call, for a backend to free their buffers.
  // Only recorded while some backend keeps GPU copies (a headless run records nothing).
  static void TakeRetiredIds(std::vector<uint32_t>& out);
  static void SetRetireTracking(bool on);

 private:
  Bounds _bounds;
  uint32_t _id;
  uint32_t _version = 1;
};

}  // namespace eng
