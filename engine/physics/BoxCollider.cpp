/*
 * Supplies a box shape to the collider base, which rebuilds it whenever the size is set.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Fields.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

void BoxCollider::SetSize(const Vec3& size) {
  _size = size;
  ShapeChanged();
}

void BoxCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f.Field("size", _size);
}

bool BoxCollider::BuildShape(physics_detail::ShapeData& out, const Vec3& scale) const {
  // Half extents: size 2 at scale 3 gives 3.
  physics_detail::BuildBox(out, _size * scale * 0.5f);
  return true;
}

}  // namespace eng
