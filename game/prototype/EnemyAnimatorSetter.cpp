/*
 * Turns movement, pose and fire requests into animator parameters. A pose change does two things
 * side by side: it blends the aim layer's weight toward 0 or 1 and switches one bool on within a
 * group of exclusive poses. The animator is looked up at each use, so requests made before it is
 * ready set nothing on it, while the layer weight goes on being tracked here. The pose group has
 * to be filled before the first pose is chosen, and the aim layer's index is known only from the
 * start step on.
 */
#include "game/prototype/EnemyAnimatorSetter.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/prototype/Configs.h"
#include "game/prototype/Enemy.h"
#include "game/prototype/HeroAnimatorSetter.h"

namespace game::proto {

void EnemyAnimatorSetter::Describe(eng::Fields& f) {
  f.Field("animator", _animator);
  f.Field("enemy", _enemy);
}

void EnemyAnimatorSetter::Inject(eng::Injector& in) { _moverConfig = in.Get<MoverConfig>(); }

void EnemyAnimatorSetter::OnCreate() {
  // Filled before the idle pose is asked for, since a hash missing from the group is ignored.
  _hashGroup = {AnimatorHashes::Idle, AnimatorHashes::AimSit, AnimatorHashes::AimStand, AnimatorHashes::AimCrouch, AnimatorHashes::Crouching};
  EnableMoveOrIdle();
  SetMoveSpeed(0.f);
}

void EnemyAnimatorSetter::OnStart() {
  if (eng::Animator* a = Animator()) _aimLayerIndex = a->GetLayerIndex(AnimatorHashes::AimLayer);
}

// Null until the animator has its controller (it takes it when it is first enabled).
eng::Animator* EnemyAnimatorSetter::Animator() const {
  // Resolved afresh on each call, so a blend in progress picks up an animator that becomes ready
  // after it began.
  eng::Animator* a = _animator.Get();
  if (!a) {
    const Enemy* enemy = _enemy.Get();
    a = enemy ? enemy->Animator() : nullptr;
  }
  return a && a->GetController() ? a : nullptr;
}

void EnemyAnimatorSetter::SetMoveSpeed(float speed) {
  eng::Animator* a = Animator();
  if (!a) return;
  // The multiplier matches the walk cycle to the ground speed: with 1.5, a speed of 2 sets both
  // parameters to 3. Without a config the speed passes unchanged.
  const float value = (_moverConfig ? _moverConfig->EnemySpeedMultiplier : 1.f) * speed;
  a->SetFloatById(AnimatorHashes::MoveSpeed, value);
  a->SetFloatById(AnimatorHashes::MoveSpeedBlend, value);
}

void EnemyAnimatorSetter::ToggleHashGroup(int hash) {
  if (std::find(_hashGroup.begin(), _hashGroup.end(), hash) == _hashGroup.end()) return;
  eng::Animator* a = Animator();
  if (!a) return;
  // Writes the whole group, so the previous pose is cleared in the same pass without having to be
  // remembered.
  for (int h : _hashGroup) a->SetBoolById(h, h == hash);
}

void EnemyAnimatorSetter::TweenAimLayer(float targetWeight, float duration, std::function<void()> onComplete) {
  // One blend at a time. The next starts from the weight reached so far, so a fade-out cut short
  // at 0.4 by an aim pose rises from 0.4 to 1 without a jump.
  _aimWeightTween.Kill();
  _aimWeightTween = eng::tween::To<float>([this] { return _currentAimLayerWeight; },
                                          [this](const float& w) {
                                            _currentAimLayerWeight = w;
                                            // The index is -1 until the layer has been found;
                                            // until then the weight is only remembered.
                                            if (eng::Animator* a = Animator(); a && _aimLayerIndex >= 0) a->SetLayerWeight(_aimLayerIndex, w);
                                          },
                                          targetWeight, duration)
                        .SetLink(GetGameObject())
                        .OnComplete([this, onComplete = std::move(onComplete)] {
                          const auto done = onComplete;
                          // The slot is emptied before the callback runs, so a new blend started
                          // by the callback is not wiped from it.
                          _aimWeightTween = eng::Tween();
                          if (done) done();
                        });
}

void EnemyAnimatorSetter::EnableMoveOrIdle() {
  TweenAimLayer(0.f, _moverConfig ? _moverConfig->AimAnimatorTransitionTime : 0.f);
  ToggleHashGroup(AnimatorHashes::Idle);
}

void EnemyAnimatorSetter::EnableAimSit() {
  TweenAimLayer(1.f, _moverConfig ? _moverConfig->AimAnimatorTransitionTime : 0.f);
  ToggleHashGroup(AnimatorHashes::AimSit);
}

void EnemyAnimatorSetter::EnableAimStand() {
  TweenAimLayer(1.f, _moverConfig ? _moverConfig->AimAnimatorTransitionTime : 0.f);
  ToggleHashGroup(AnimatorHashes::AimStand);
}

void EnemyAnimatorSetter::EnableAimCrouch() {
  TweenAimLayer(1.f, _moverConfig ? _moverConfig->AimAnimatorTransitionTime : 0.f);
  ToggleHashGroup(AnimatorHashes::AimCrouch);
}

// Leaves the aim layer alone, so its weight stays, or goes on blending, as the last pose asked.
void EnemyAnimatorSetter::EnableCrouching() { ToggleHashGroup(AnimatorHashes::Crouching); }

void EnemyAnimatorSetter::SetRunningDirection(ERunningType type, float tweenDuration) {
  eng::Animator* a = Animator();
  if (!a) return;
  eng::Handle<eng::Animator> handle(a);
  // ForwardLeft blends to -1; every other type blends back to 0.
  const float target = type == ERunningType::ForwardLeft ? -1.f : 0.f;
  // Not kept: a later call runs beside this one rather than stopping it.
  eng::tween::To<float>([handle] { return handle.Get() ? handle.Get()->GetFloat("SideRunDirection") : 0.f; },
                        [handle](const float& v) {
                          if (eng::Animator* an = handle.Get()) an->SetFloatById(AnimatorHashes::SideRunDirection, v);
                        },
                        target, tweenDuration)
      .SetLink(GetGameObject());
}

void EnemyAnimatorSetter::SetCrouchingWeight(ECrouchWalkType type) {
  // Set at once, with no blend: 1 for Crouching, 0 for any other type.
  if (eng::Animator* a = Animator()) a->SetFloatById(AnimatorHashes::CrouchWalkWeight, type == ECrouchWalkType::Crouching ? 1.f : 0.f);
}

void EnemyAnimatorSetter::Fire() {
  // A trigger outside the pose group, so firing leaves the current pose bool as it is.
  if (eng::Animator* a = Animator()) a->SetTriggerById(AnimatorHashes::FireTrigger);
}

}  // namespace game::proto
