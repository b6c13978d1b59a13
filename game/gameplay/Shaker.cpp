/*
 * Moves Current through a chain of tweens: each one's completion calls DoShake for the next glide,
 * until KillTween breaks the chain.
 */
#include "game/gameplay/Shaker.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace game {

void Shaker::DoShake() {
  KillTween();
  _target = GetTarget ? GetTarget() : eng::Vec3(0.f);
  // With a multiplier of 0.5, a distance of 1 takes 0.5 s and a distance of 4 takes 1 s.
  const float duration = std::sqrt(glm::distance(Current, _target)) * (GetDurationMul ? GetDurationMul() : 0.f);
  _tween = eng::tween::To(Current, _target, duration).SetClock(eng::TweenClock::Scaled).OnComplete([this] {
    _tween = eng::Tween();  // this glide is over: the next one replaces nothing
    DoShake();
  });
  if (GetEase) _tween.SetEase(GetEase());
  else _tween.SetEase(eng::Ease::Linear);
}

void Shaker::Reset() {
  KillTween();
  Current = eng::Vec3(0.f);
}

void Shaker::KillTween() {
  _tween.Kill();
  _tween = eng::Tween();
}

}  // namespace game
