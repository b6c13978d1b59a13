// CapsuleCollider: a capsule along a local axis. `height` is the whole length, caps
// included; a height below twice the radius gives a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  float GetRadius() const { return _radius; }
  void SetRadius(float radius);
  float GetHeight() const { return _height; }
  void SetHeight(float height);
  Axis GetAxis() const { return _axis; }
  void SetAxis(Axis axis);
  void Describe(Fields& f) override;

 protected:
  bool BuildShape(physics_detail::ShapeData& out, const Vec3& scale) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.f;
  Axis _axis = Axis::Y;
};

}  // namespace eng
