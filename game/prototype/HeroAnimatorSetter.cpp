/*
 * Converts the body's velocity into animator parameters and plays aim, fire and reload through the
 * shared parameter hashes. SetVelocity is the per-frame entry: it damps the speeds, writes them,
 * and starts or ends the crouch hold by comparing the damped speed with two thresholds. The hold
 * uses two tweens, one as a delay and one as the blend. The configs must be set first, or
 * SetVelocity returns without doing anything.
 */
#include "game/prototype/HeroAnimatorSetter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/prototype/Configs.h"

namespace game::proto {

// Each name is hashed once during static initialization, so the per-frame setters pass integers
// instead of strings. The text must match the parameter name in the animator.
const int AnimatorHashes::MoveSpeed = eng::Animator::StringToHash("MoveSpeed");
const int AnimatorHashes::MoveSpeedBlend = eng::Animator::StringToHash("MoveSpeedBlend");
const int AnimatorHashes::ForwardSpeed = eng::Animator::StringToHash("ForwardSpeed");
const int AnimatorHashes::SideSpeed = eng::Animator::StringToHash("SideSpeed");
const int AnimatorHashes::SideRunDirection = eng::Animator::StringToHash("SideRunDirection");
const int AnimatorHashes::CrouchWalkWeight = eng::Animator::StringToHash("CrouchWalkWeight");
const int AnimatorHashes::ReloadSpeed = eng::Animator::StringToHash("ReloadSpeed");
const int AnimatorHashes::CrouchingHold = eng::Animator::StringToHash("CrouchingHold");
const int AnimatorHashes::Idle = eng::Animator::StringToHash("Idle");
const int AnimatorHashes::Aim = eng::Animator::StringToHash("Aim");
const int AnimatorHashes::AimSit = eng::Animator::StringToHash("AimSit");
const int AnimatorHashes::AimStand = eng::Animator::StringToHash("AimStand");
const int AnimatorHashes::AimCrouch = eng::Animator::StringToHash("AimCrouch");
const int AnimatorHashes::Crouching = eng::Animator::StringToHash("Crouching");
const int AnimatorHashes::ReloadTrigger = eng::Animator::StringToHash("ReloadTrigger");
const int AnimatorHashes::FireTrigger = eng::Animator::StringToHash("FireTrigger");
const int AnimatorHashes::DeadTrigger = eng::Animator::StringToHash("HitTrigger");
const int AnimatorHashes::DeathID = eng::Animator::StringToHash("DeathID");

void HeroAnimatorSetter::Describe(eng::Fields& f) { f.Field("animator", _animator); }

void HeroAnimatorSetter::Inject(eng::Injector& in) { SetConfigs(*in.Get<HeroConfig>(), *in.Get<MoverConfig>()); }

// Stores addresses, not copies, so both configs must outlive this component.
void HeroAnimatorSetter::SetConfigs(const HeroConfig& hero, const MoverConfig& mover) {
  _heroConfig = &hero;
  _moverConfig = &mover;
}

void HeroAnimatorSetter::OnCreate() {
  // An animator assigned through the described field wins; the search among the children is a
  // fallback.
  if (!_animator) _animator = GetGameObject()->GetComponentInChildren<eng::Animator>(true);
  // A zero time step skips the damping and just writes the resting values to the animator.
  SetVelocity(eng::Vec3(0.f), 0.f);
}

void HeroAnimatorSetter::SetVelocity(const eng::Vec3& velocity, float deltaTime) {
  if (!_moverConfig) return;
  const float m = glm::length(velocity);
  float forward = 0.f, side = 0.f;
  // Below this speed the direction is meaningless and the division could be by zero, so both
  // components stay 0.
  if (m > 0.01f) {
    const eng::Vec3 n = velocity / m;
    // Projects the scaled speed on the hero's own axes. At speed 4, multiplier 1 and a heading 45
    // degrees to the right, forward and side are both about 2.83.
    forward = m * _moverConfig->HeroSpeedMultiplier * glm::dot(n, GetTransform()->Forward());
    side = m * _moverConfig->HeroSpeedMultiplier * glm::dot(n, GetTransform()->Right());
  }
  const float smooth = _moverConfig->ChangeMoveSmoothTime;
  // Large enough to act as no limit on how fast the damped values may change.
  const float inf = 1e30f;
  if (deltaTime > 0.f) {
    _currentForwardValue = eng::SmoothDamp(_currentForwardValue, forward, _velocity, smooth, inf, deltaTime);
    _currentCommonValue = eng::SmoothDamp(_currentCommonValue, m * _moverConfig->HeroSpeedMultiplier, _velocity, smooth, inf, deltaTime);
  }
  eng::Animator* animator = _animator.Get();
  if (animator) {
    animator->SetFloatById(AnimatorHashes::ForwardSpeed, _currentForwardValue);
    animator->SetFloatById(AnimatorHashes::SideSpeed, side);
    animator->SetFloatById(AnimatorHashes::MoveSpeed, _currentCommonValue);
  }
  // The gap between 0.5 and 0.1 keeps the hold from flickering: at 0.3 the current state stays,
  // whichever it is. Killing the pending delay stops an earlier halt from blending the hold out
  // while the hero moves again.
  if (_currentCommonValue > 0.5f && !_isCrouchHolding) {
    _isCrouchHolding = true;
    _crouchingHoldRoutine.Kill();
    BlendCrouchHold(0.f, 1.f);
  }
  // On stopping, the hold stays for CrouchingHoldDuration and then blends from 1 to 0. The flag
  // drops at once, so this branch runs once per stop and does not restart the delay each frame.
  if (_currentCommonValue < 0.1f && _isCrouchHolding) {
    _isCrouchHolding = false;
    _crouchingHoldRoutine.Kill();
    // A tween of nothing, as a cancellable delay linked to the hero.
    _crouchingHoldRoutine = eng::tween::To<float>([] { return 0.f; }, [](const float&) {}, 1.f, _moverConfig->CrouchingHoldDuration)
                                .SetLink(GetGameObject())
                                .OnComplete([this] { BlendCrouchHold(1.f, 0.f); });
  }
}

void HeroAnimatorSetter::BlendCrouchHold(float from, float to) {
  // Without this, the old and the new blend would both write _crouchingHold and the same
  // parameter.
  _crouchingHoldTween.Kill();
  // Set before the tween is built, because the tween's getter reads its starting value from this
  // field.
  _crouchingHold = from;
  _crouchingHoldTween = eng::tween::To<float>([this] { return _crouchingHold; },
                                              [this](const float& v) {
                                                _crouchingHold = v;
                                                // The handle is resolved at each step, so the blend
                                                // keeps running even when there is no animator to
                                                // write to.
                                                if (eng::Animator* a = _animator.Get()) a->SetFloatById(AnimatorHashes::CrouchingHold, v);
                                              },
                                              to, _moverConfig->CrouchingHoldTransitionDuration)
                            .SetLink(GetGameObject());
}

void HeroAnimatorSetter::EnableAim() {
  if (eng::Animator* a = _animator.Get()) a->SetBoolById(AnimatorHashes::Aim, true);
}

void HeroAnimatorSetter::EnableMoveOrIdle() {
  if (eng::Animator* a = _animator.Get()) a->SetBoolById(AnimatorHashes::Aim, false);
}

void HeroAnimatorSetter::Fire() {
  if (eng::Animator* a = _animator.Get()) a->SetTriggerById(AnimatorHashes::FireTrigger);
}

void HeroAnimatorSetter::Reload() {
  eng::Animator* a = _animator.Get();
  if (!a || !_heroConfig) return;
  // A longer reload plays more slowly: animator speed 2 with a duration of 4 gives 0.5. The speed
  // is written before the trigger so that the animation starts with it.
  a->SetFloatById(AnimatorHashes::ReloadSpeed, _heroConfig->ReloadAnimatorSpeed / _heroConfig->ReloadDuration);
  a->SetTriggerById(AnimatorHashes::ReloadTrigger);
}

void HeroAnimatorSetter::EnableCrouch() {
  if (_animator) eng::Log::Warning("Prototype", GetGameObject()->GetName() + " is crouching");
}

}  // namespace game::proto
