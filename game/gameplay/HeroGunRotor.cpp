/*
 * Eases the pivot's pitch and yaw separately towards the shared target, keeping the damping
 * velocity from one frame to the next.
 */
#include "game/gameplay/HeroGunRotor.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/config/CameraConfig.h"
#include "game/gameplay/HeroGunState.h"

namespace game {

void HeroGunRotor::Inject(eng::Injector& in) {
  _state = in.Get<HeroGunState>();
  _cameraConfig = in.Get<CameraConfig>();
}

void HeroGunRotor::OnLateUpdate() { Step(eng::Time::UnscaledDeltaTime()); }

void HeroGunRotor::Step(float dt) {
  if (!_state) return;
  eng::Transform* pivot = GetTransform();
  const eng::Vec3 euler = pivot->GetEulerAngles();
  const float smooth = _cameraConfig ? _cameraConfig->RotationSmoothTime : 0.f;
  const float x = eng::SmoothDampAngle(euler.x, _state->RotationTarget.x, _velocity.x, smooth, kMaxSpeed, dt);
  // The angles are compared around the circle, so a target of 410 counts as reached at 50.
  const float y = eng::SmoothDampAngle(euler.y, _state->RotationTarget.y, _velocity.y, smooth, kMaxSpeed, dt);
  // Roll is held at 0, whatever z the target carries.
  pivot->SetEulerAngles({x, y, 0.f});
}

}  // namespace game
