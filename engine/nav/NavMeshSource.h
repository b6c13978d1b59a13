// NavMeshSource: a piece of a scene's walkable world as the nav mesh builder sees it,
// independent of colliders. A walkable source adds its surfaces (a box, a flat quad or
// a triangle mesh, all in its object's world pose); an obstacle source carves its box
// footprint (plus the agent radius) out of whatever lies beneath it. Owned by its object;
// read only when the scene's nav mesh is built.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class NavMeshSource final : public Component {
 public:
  enum class Shape { Box = 0, Quad = 1, Mesh = 2 };
  enum class Role { Walkable = 0, Obstacle = 1 };

  Shape GetShape() const { return _shape; }
  Role GetRole() const { return _role; }
  // Box: full extents. Quad: X and Z extents, lying in the object's XZ plane.
  const Vec3& GetSize() const { return _size; }
  const Vec3& GetCenter() const { return _center; }  // local offset of the shape
  void SetBox(const Vec3& size, const Vec3& center = Vec3(0.f));
  void SetQuad(const Vec2& size, const Vec3& center = Vec3(0.f));
  // Local-space triangles; a triangle walks when its normal faces up, with vertices
  // wound clockwise seen from above.
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
  void SetRole(Role role) { _role = role; }

  // Appends world-space triangles (xyz floats, index triples). Obstacles add nothing here.
  void CollectTriangles(std::vector<float>& verts, std::vector<int>& tris) const;
  // World-space corners of the obstacle box (8 points).
  void CollectBoxCorners(Vec3 (&corners)[8]) const;

  void Describe(Fields& f) override;

 private:
  Shape _shape = Shape::Box;
  Role _role = Role::Walkable;
  Vec3 _size{1.f};
  Vec3 _center{0.f};
  std::vector<Vec3> _vertices;
  std::vector<int> _indices;
};

}  // namespace eng
