#include "engine/render/Mesh.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<uint32_t> gNextMeshId{1};
}

Mesh::Mesh() : _id(gNextMeshId++) {}

void Mesh::MakeFlat() {
  std::vector<MeshVertex> flat;
  std::vector<uint32_t> indices;
  flat.reserve(Indices.size());
  indices.reserve(Indices.size());
  for (size_t t = 0; t + 2 < Indices.size(); t += 3) {
    MeshVertex a = Vertices[Indices[t]], b = Vertices[Indices[t + 1]], c = Vertices[Indices[t + 2]];
    // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points outwards.
    const Vec3 n = SafeNormalize(glm::cross(b.Position - a.Position, c.Position - a.Position));
    if (n == Vec3(0.f)) continue;  // degenerate (sphere poles): nothing to draw
    a.Normal = b.Normal = c.Normal = n;
    for (const MeshVertex& v : {a, b, c}) {
      indices.push_back(static_cast<uint32_t>(flat.size()));
      flat.push_back(v);
    }
  }
  Vertices = std::move(flat);
  Indices = std::move(indices);
}

void Mesh::RecalculateBounds() {
  if (Vertices.empty()) {
    _bounds = {};
    return;
  }
  _bounds.Min = _bounds.Max = Vertices[0].Position;
  for (const MeshVertex& v : Vertices) {
    _bounds.Min = glm::min(_bounds.Min, v.Position);
    _bounds.Max = glm::max(_bounds.Max, v.Position);
  }
}

}  // namespace eng
