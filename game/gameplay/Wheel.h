// Wheel: turns a vehicle's visual wheel by the ground it has covered, so it rolls without
// slipping whatever moves the vehicle.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class Wheel : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void OnStart() override;
  void OnUpdate() override;

  float CircleLength() const { return _circleLength; }

 private:
  eng::Vec3 _axis{1.f, 0.f, 0.f};
  bool _inverse = false;
  float _circleLength = 0.f;
  eng::Vec3 _prevPosition{0.f};
};

}  // namespace game
