/*
 * Adds hand IK to the animation choice of the base class. Each hand has a solver handle and a
 * tween field, and both hands go through TweenHand, which keeps at most one stored tween per hand.
 */
#include "game/units/AgentAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/ik/LimbIK.h"
#include "engine/tween/Tweens.h"
#include "game/config/AnimationConfig.h"

namespace game {

void AgentAnimator::Describe(eng::Fields& f) {
  f.Field("_leftHandIk", _leftHandIk);
  f.Field("_rightHandIk", _rightHandIk);
}

eng::LimbIK* AgentAnimator::LeftHandIk() const { return _leftHandIk.Get(); }

eng::LimbIK* AgentAnimator::RightHandIk() const { return _rightHandIk.Get(); }

void AgentAnimator::SetHandIk(eng::LimbIK* left, eng::LimbIK* right) {
  _leftHandIk.Reset(left);
  _rightHandIk.Reset(right);
}

void AgentAnimator::OnCreate() {
  eng::LimbIK* left = _leftHandIk.Get();
  eng::LimbIK* right = _rightHandIk.Get();
  // Both solvers go off first so that each enabling below is a real change, made in the intended
  // order.
  if (left) left->SetEnabled(false);
  if (right) right->SetEnabled(false);
  if (right) right->SetEnabled(true);
  if (left) left->SetEnabled(true);
}

void AgentAnimator::OnDestroy() {
  // The completion callbacks write into these fields, so the tweens are stopped before the
  // component goes.
  _leftHandIkTween.Kill();
  _rightHandIkTween.Kill();
}

void AgentAnimator::SetActive(bool state) {
  // Speed 0 holds the pose, while disabling stops the selection pass. Subscriptions still record
  // wishes meanwhile, so the latest choice is taken up once the component is active again.
  if (_animator) _animator->SetSpeed(state ? 1.f : 0.f);
  SetEnabled(state);
}

void AgentAnimator::TweenLeftHandIkWeight(float weight) { TweenHand(_leftHandIk.Get(), _leftHandIkTween, weight); }

void AgentAnimator::TweenRightHandIkWeight(float weight) { TweenHand(_rightHandIk.Get(), _rightHandIkTween, weight); }

void AgentAnimator::TweenBothHandsIkWeight(float weight) {
  TweenLeftHandIkWeight(weight);
  TweenRightHandIkWeight(weight);
}

void AgentAnimator::TweenHand(eng::LimbIK* solver, eng::Tween& running, float weight) {
  if (!solver) return;
  // Two live tweens on one hand would both write its weights, so the old one ends first.
  running.Kill();
  const float duration = _animConfig ? _animConfig->LeftHandIkTweenDuration : 0.f;
  // A handle instead of the raw pointer lets the callbacks notice a solver destroyed in mid-tween.
  eng::Handle<eng::LimbIK> target(solver);
  // Position and rotation weights move together, from where the position weight is now.
  running = eng::tween::To<float>([target] { return target ? target->PositionWeight : 0.f; },
                                  [target](const float& w) {
                                    if (eng::LimbIK* s = target.Get()) {
                                      s->PositionWeight = w;
                                      // Rotation takes the position's value from the first step:
                                      // position 0.2, rotation 0.8 and a target of 1 move both
                                      // from 0.2 to 1.
                                      s->RotationWeight = w;
                                    }
                                  },
                                  weight, duration)
                .SetEase(eng::Ease::InOutSine)
                .SetLink(this);
  // Points at the component's own field, so it outlives this call. Emptying that field on
  // completion means a later Kill meets an empty tween, not a finished one.
  eng::Tween* field = &running;
  running.OnComplete([field] { *field = eng::Tween{}; });
}

}  // namespace game
