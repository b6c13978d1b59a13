/*
 * Turns the model each frame by a speed that decays to zero, or by a fixed-length tween towards a
 * given rotation. Reset and ResetWithRotate switch between the two: each kills the running tween
 * and sets the speed, so that spin and tween don't both drive the rotation. Enabling the object
 * runs Reset.
 */
#include "game/ui/UiWeaponRender.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/config/FeatureFlags.h"
#include "game/config/UiConfig.h"
#include "game/core/GameEvents.h"

namespace game {

void UiWeaponRender::Inject(eng::Injector& in) {
  _uiConfig = in.TryGet<UiConfig>();
  _gameEvents = in.TryGet<GameEvents>();
  _featureFlags = in.TryGet<FeatureFlags>();
}

bool UiWeaponRender::IsActive() const { return GetGameObject()->IsActiveSelf(); }

void UiWeaponRender::SetActive(bool active) { GetGameObject()->SetActive(active); }

void UiWeaponRender::OnUpdate() {
  if (!_uiConfig) return;
  // Frames of 1/60 s: the tuning is written per frame at 60 frames a second.
  const float frames = eng::Time::UnscaledDeltaTime() * 60.f;
  const float sign = _speed < 0.f ? -1.f : 1.f;
  // Slows the size of the speed and puts the sign back, so a spin stops at 0 and never reverses.
  // With a deceleration of 0.1, a speed of -3 becomes -2.8 after 1/30 s, provided the maximum is
  // at least that.
  _speed = sign * std::clamp(std::fabs(_speed) - _uiConfig->Deceleration * frames, 0.f, _uiConfig->MaxRotationSpeed);
  const float degrees = _speed * _uiConfig->RotationSpeedMpl * frames;
  if (degrees != 0.f) {
    eng::Transform* t = GetTransform();
    // Multiplied on the right, so the model spins about its own up axis even when tilted.
    t->SetLocalRotation(t->GetLocalRotation() * eng::AngleAxis(degrees, eng::axis::Up));
  }
}

void UiWeaponRender::SetSpeed(float speed) {
  // Holding still needs both the zoom flag and the upgrade state; otherwise the speed is taken as
  // given and limited in the next update.
  const bool holdStill = _gameEvents && _featureFlags && _featureFlags->ArsenalPartsZoom &&
                         _gameEvents->CurArsenalState.Value() == EArsenalState::Upgrade;
  _speed = holdStill ? 0.f : speed;
}

UiWeaponRenderData UiWeaponRender::GetPartData(EPart part) const {
  const auto it = std::find_if(Parts.begin(), Parts.end(), [part](const UiWeaponRenderData& d) { return d.Part == part; });
  // A part with no entry yields the default data: no point, distance 0 and no rotation.
  return it != Parts.end() ? *it : UiWeaponRenderData{};
}

void UiWeaponRender::Reset() {
  // A turn still running would overwrite the side view set next.
  _rotTween.Kill();
  GetTransform()->SetLocalRotation(eng::EulerToQuat(ProfileRot));
  _speed = _uiConfig ? _uiConfig->AppearRotationSpeed : 0.f;
}

void UiWeaponRender::ResetWithRotate(const eng::Vec3& targetRot) {
  // Stops the spin first, since OnUpdate would otherwise keep adding to the rotation during the
  // turn.
  _speed = 0.f;
  _rotTween.Kill();
  _rotTween = eng::tween::LocalRotate(GetTransform(), eng::EulerToQuat(targetRot), kTurnDuration)
                  .SetEase(eng::Ease::Linear)
                  .SetClock(eng::TweenClock::Real);
}

void UiWeaponRender::Describe(eng::Fields& f) {
  f.Field("_type", WeaponType);
  f.Field("_parts", Parts);
  f.Field("ProfileRot", ProfileRot);
}

}  // namespace game
