/*
 * Drags pass from the gun input through a filter into Rotate, which works out a new RotationTarget
 * in the shared HeroGunState. The pivot itself is not moved here; that is left to the rotor.
 * OnStart has to run before the first drag, because the yaw limit is measured from the angles it
 * saves.
 */
#include "game/gameplay/HeroGunDragHandler.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/rx/Operators.h"
#include "game/config/IRemoteConfig.h"
#include "game/gameplay/HeroGunInput.h"
#include "game/gameplay/HeroGunInstaller.h"
#include "game/gameplay/HeroGunState.h"

namespace game {

void HeroGunDragHandler::Inject(eng::Injector& in) {
  _state = in.Get<HeroGunState>();
  _input = in.Get<IHeroGunInput>();
  _remoteConfig = in.Get<IRemoteConfig>();
  _settings = in.Get<HeroGunInstaller>();
}

void HeroGunDragHandler::OnStart() {
  _levelBgnPivotEuler = GetTransform()->GetEulerAngles();
  // Starting the target at the pivot's own angles keeps the gun still until the first drag.
  if (_state) _state->RotationTarget = _levelBgnPivotEuler;
  if (!_input) return;
  // Drags without a touch are dropped; an empty magazine reads as Normal, so aiming still works
  // then.
  _lifetimeDisposables += (_input->OnDrag() | eng::rx::Where([this](const eng::Vec2&) {
                             return _input->CurTouchType().Value() != ETouchType::None;
                           })).Subscribe([this](const eng::Vec2& d) { Rotate(d); });
}

void HeroGunDragHandler::Rotate(eng::Vec2 dragDelta) {
  if (!_state || !_settings) return;
  const eng::Camera* camera = eng::Camera::Main();
  const float fov = camera ? camera->GetFieldOfView() : 60.f;
  const float sensitivity = _remoteConfig ? _remoteConfig->Sensitivity() : 1.f;
  // At sensitivity 1 and a 60 degree view, a step of 0.1 turns the aim 6 degrees.
  _state->RotationTarget = RotateTarget(_state->RotationTarget, dragDelta, sensitivity * fov, _levelBgnPivotEuler.y,
                                        _settings->AngleConstraints_X, _settings->AngleConstraints_Y);
}

eng::Vec3 HeroGunDragHandler::RotateTarget(const eng::Vec3& target, eng::Vec2 d, float k, float startYaw, float yawLimit,
                                           eng::Vec2 elevation) {
  const float pitch = target.x - d.y * k;  // dragging up raises the aim
  const float yaw = target.y + d.x * k;
  const float p = eng::DeltaAngle(0.f, pitch);
  const float q = eng::DeltaAngle(startYaw, yaw);
  // Pitch is positive downwards: the highest elevation is the most negative pitch.
  const float pc = std::clamp(p, -elevation.y, -elevation.x);
  // With startYaw 350, yawLimit 60 and yaw 415, q is 65 and qc is 60, so 5 degrees come off and
  // 410 is returned.
  const float qc = std::clamp(q, -yawLimit, yawLimit);
  // Only the excess beyond a limit goes; the target stays in unwrapped degrees.
  return {pitch - (p - pc), yaw - (q - qc), target.z};
}

}  // namespace game
