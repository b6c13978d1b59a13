// MeshCollider: triangles for static geometry, or (convex set) the convex hull of the
// mesh's points, which may also be part of a moving body. A hull that cannot be built
// (fewer than four points off one plane) is logged as an error and leaves the collider
// without a shape: it is never seen by casts, overlaps or bodies.
// Triangles are one-sided for casts: rays see the faces whose front faces them.
#pragma once

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider final : public Collider {
 public:
  const CollisionMeshPtr& GetMesh() const { return _mesh; }
  void SetMesh(CollisionMeshPtr mesh);
  bool IsConvex() const { return _convex; }
  void SetConvex(bool convex);
  void Describe(Fields& f) override;

 protected:
  bool BuildShape(physics_detail::ShapeData& out, const Vec3& scale) const override;

 private:
  CollisionMeshPtr _mesh;
  bool _convex = false;
};

}  // namespace eng
