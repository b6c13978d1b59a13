/*
 * Gives a collider its sphere: the radius is scaled when the shape is built, and setting it calls
 * ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void SphereCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f.Field("radius", _radius);
}

bool SphereCollider::BuildShape(physics_detail::ShapeData& out, const Vec3& scale) const {
  // Mirrored axes count by their size: scale (1, -3, 2) turns radius 0.5 into 1.5.
  const Vec3 s = glm::abs(scale);
  physics_detail::BuildSphere(out, _radius * std::max({s.x, s.y, s.z}));
  return true;
}

}  // namespace eng
