// SphereCollider: a sphere; the radius is scaled by the largest axis of the object scale.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
 public:
  float GetRadius() const { return _radius; }
  void SetRadius(float radius);
  void Describe(Fields& f) override;

 protected:
  bool BuildShape(physics_detail::ShapeData& out, const Vec3& scale) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace eng
