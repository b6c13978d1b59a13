/*
 * Manages the identity of meshes and rebuilds their geometry. An id names a mesh to the backends
 * and the version tells them its content changed, so construction, copying and moving must keep
 * the two in step with the data. The destructor passes the id to a shared list, which
 * TakeRetiredIds hands to a backend.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/render/RetiredIds.h"

namespace eng {
namespace {
// Starts at 1, which leaves 0 free to mean no mesh, as MeshRenderer does in its cached bounds.
std::atomic<uint32_t> gNextMeshId{1};
RetiredIds gRetiredMeshes;

uint32_t NextId() { return gNextMeshId++; }
}  // namespace

Mesh::Mesh() : _id(NextId()) {}

Mesh::Mesh(const Mesh& other) : Vertices(other.Vertices), Indices(other.Indices), Skin(other.Skin), _bounds(other._bounds), _id(NextId()) {}

Mesh::Mesh(Mesh&& other) noexcept
    : Vertices(std::move(other.Vertices)), Indices(std::move(other.Indices)), Skin(std::move(other.Skin)), _bounds(other._bounds), _id(other._id) {
  // The moved-from husk must not free the buffers that now belong to this mesh.
  other._id = NextId();
  other._version = 1;
}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  Vertices = other.Vertices;
  Indices = other.Indices;
  Skin = other.Skin;
  _bounds = other._bounds;
  // The target keeps its own id, so the higher version is what tells a backend to upload the new
  // content.
  MarkChanged();
  return *this;
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
  if (this == &other) return *this;
  Vertices = std::move(other.Vertices);
  Indices = std::move(other.Indices);
  Skin = std::move(other.Skin);
  _bounds = other._bounds;
  MarkChanged();
  // The source lost its arrays as well, so its uploaded copy is out of date too.
  other.MarkChanged();
  return *this;
}

Mesh::~Mesh() { gRetiredMeshes.Retire(_id); }

void Mesh::TakeRetiredIds(std::vector<uint32_t>& out) { gRetiredMeshes.Take(out); }

void Mesh::SetRetireTracking(bool on) { gRetiredMeshes.SetTracking(on); }

// Builds new arrays from the old ones and swaps them in at the end, since corners are still read
// through the old indices. A quad of 4 vertices and 6 indices becomes 6 vertices and indices 0 to
// 5.
void Mesh::MakeFlat() {
  std::vector<MeshVertex> flat;
  std::vector<VertexSkin> skin;
  std::vector<uint32_t> indices;
  const bool skinned = IsSkinned();
  flat.reserve(Indices.size());
  indices.reserve(Indices.size());
  // The bound t + 2 skips an incomplete triangle at the end of the list.
  for (size_t t = 0; t + 2 < Indices.size(); t += 3) {
    const uint32_t ia = Indices[t], ib = Indices[t + 1], ic = Indices[t + 2];
    MeshVertex a = Vertices[ia], b = Vertices[ib], c = Vertices[ic];
    // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points outwards.
    const Vec3 n = SafeNormalize(glm::cross(b.Position - a.Position, c.Position - a.Position));
    if (n == Vec3(0.f)) continue;  // degenerate (sphere poles): nothing to draw
    a.Normal = b.Normal = c.Normal = n;
    for (const MeshVertex& v : {a, b, c}) {
      indices.push_back(static_cast<uint32_t>(flat.size()));
      flat.push_back(v);
    }
    // Skin entries are added in the same corner order as the vertices, so the two arrays stay
    // parallel.
    if (skinned)
      for (const uint32_t i : {ia, ib, ic}) skin.push_back(Skin[i]);
  }
  Vertices = std::move(flat);
  Indices = std::move(indices);
  Skin = std::move(skin);
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (Vertices.empty()) {
    _bounds = {};
    return;
  }
  // Starts from a real vertex: starting from zero would stretch the box to the origin, so a mesh
  // from x = 5 to x = 7 would get 0 to 7.
  _bounds.Min = _bounds.Max = Vertices[0].Position;
  for (const MeshVertex& v : Vertices) {
    _bounds.Min = glm::min(_bounds.Min, v.Position);
    _bounds.Max = glm::max(_bounds.Max, v.Position);
  }
}

}  // namespace eng
