/*
 * Makes a collider shape from a shared collision mesh, as a hull of its vertices or as its
 * triangles. Changing the mesh or the convex flag calls ShapeChanged, and BuildShape then works
 * from the current values.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

void MeshCollider::SetMesh(CollisionMeshPtr mesh) {
  _mesh = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (_convex == convex) return;
  _convex = convex;
  ShapeChanged();
}

void MeshCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f.Field("convex", _convex);
  f.Copied("mesh", _mesh);
}

bool MeshCollider::BuildShape(physics_detail::ShapeData& out, const Vec3& scale) const {
  // A missing mesh fails quietly; only a failed build is logged.
  if (!_mesh) return false;  // nothing to build yet
  std::string error;
  const bool ok = _convex ? physics_detail::BuildHull(out, _mesh->Vertices, scale, error)
                          : physics_detail::BuildMesh(out, *_mesh, scale, error);
  if (!ok) Log::Errorf("Physics", "'{}': cannot make a {} collider: {}", GetName(), _convex ? "convex" : "mesh", error);
  return ok;
}

}  // namespace eng
