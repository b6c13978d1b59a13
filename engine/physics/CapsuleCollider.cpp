/*
 * Supplies a capsule shape to the collider base, folding non-uniform or negative object scale into
 * one radius and one length.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetAxis(Axis axis) {
  _axis = axis;
  ShapeChanged();
}

void CapsuleCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f.Field("radius", _radius);
  f.Field("height", _height);
  f.Field("axis", _axis);
}

bool CapsuleCollider::BuildShape(physics_detail::ShapeData& out, const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  const int a = std::clamp(static_cast<int>(_axis), 0, 2);
  // The length follows the scale along the axis, the radius the larger of the other two.
  const float along = s[a];
  const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  const float radius = std::abs(_radius) * across;
  // Half the straight part, without caps. Radius 0.5, height 2, axis Y and scale (1, 2, 3) give
  // radius 1.5 and 2 * 2 * 0.5 - 1.5 = 0.5; the clamp at zero leaves a sphere.
  const float halfHeight = std::max(std::abs(_height) * along * 0.5f - radius, 0.f);
  physics_detail::BuildCapsule(out, radius, halfHeight, a);
  return true;
}

}  // namespace eng
