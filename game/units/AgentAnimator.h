// AgentAnimator: an agent's animation choice (AgentAnimatorBase) with the two hand IK
// solvers that keep the hands on the weapon, and the freeze of the bullet camera. Hand
// weights move by tweens; a new tween of a hand replaces the one running.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/units/AgentAnimatorBase.h"

namespace eng {
class LimbIK;
}

namespace game {

class AgentAnimator : public AgentAnimatorBase {
 public:
  void Describe(eng::Fields& f) override;
  // Re-enabled right hand first, then left: the right hand is solved before the left.
  void OnCreate() override;
  void OnDestroy() override;

  // Off: the animation holds its pose and this component stops choosing.
  void SetActive(bool state);
  bool IsActive() const { return IsEnabled(); }

  void TweenLeftHandIkWeight(float weight);
  void TweenRightHandIkWeight(float weight);
  void TweenBothHandsIkWeight(float weight);

  eng::LimbIK* LeftHandIk() const;
  eng::LimbIK* RightHandIk() const;
  void SetHandIk(eng::LimbIK* left, eng::LimbIK* right);

 protected:
  eng::Handle<eng::LimbIK> _leftHandIk;
  eng::Handle<eng::LimbIK> _rightHandIk;
  eng::Tween _leftHandIkTween;
  eng::Tween _rightHandIkTween;

 private:
  void TweenHand(eng::LimbIK* solver, eng::Tween& running, float weight);
};

}  // namespace game
