// HeroGunRotor: smooths the gun pivot towards HeroGunState.RotationTarget once per frame
// after all updates, on real time, so aiming keeps its speed in slow motion and while the
// game is frozen.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/math/Math.h"

namespace game {

struct HeroGunState;
struct CameraConfig;

class HeroGunRotor : public eng::Component, public eng::IInjectable {
 public:
  static constexpr float kMaxSpeed = 10000.f;  // degrees per second

  void Inject(eng::Injector& in) override;
  void OnLateUpdate() override;
  // One smoothing step over dt seconds.
  void Step(float dt);

 private:
  HeroGunState* _state = nullptr;
  const CameraConfig* _cameraConfig = nullptr;
  eng::Vec2 _velocity{0.f};
};

}  // namespace game
