// Shaker: an endless random glide of a 3D offset. Each glide runs from the present offset
// to a target given by GetTarget, taking sqrt(distance) x GetDurationMul seconds of game
// time (slow motion slows it), eased by GetEase; when it ends the next one starts. Used by
// the scope's breath sway and the helicopter's hover.
#pragma once

#include <functional>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class Shaker {
 public:
  eng::Vec3 Current{0.f};
  std::function<eng::Vec3()> GetTarget;
  std::function<float()> GetDurationMul;
  std::function<eng::AnimationCurve()> GetEase;

  Shaker() = default;
  Shaker(const Shaker&) = delete;
  Shaker& operator=(const Shaker&) = delete;
  ~Shaker() { KillTween(); }

  // Starts the next glide (and, through it, the loop), replacing the running one.
  void DoShake();
  // Back to the centre, the loop stopped.
  void Reset();
  // The loop stopped where it is.
  void KillTween();
  bool IsShaking() const { return _tween.IsAlive(); }
  const eng::Vec3& Target() const { return _target; }

 private:
  eng::Tween _tween;
  eng::Vec3 _target{0.f};
};

}  // namespace game
