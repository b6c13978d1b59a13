// IBanditAnimator: a soldier's animation as its brain and attack see it.
#pragma once

#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/units/AgentAnimatorBase.h"

namespace game {

class IBanditAnimator {
 public:
  virtual ~IBanditAnimator() = default;
  // Each entry of the animation list as it starts: (anim, isShot).
  virtual const eng::IObservable<AnimationChange>& AnimationChanged() const = 0;
  // The startle animation has ended.
  virtual const eng::IObservable<eng::Unit>& OnShudderAnimEnd() const = 0;
  // The get-in-car animation has ended.
  virtual const eng::IObservable<eng::Unit>& OnGetInCarAnimEnd() const = 0;
  // Raised for each shot: the one-shot fire animation.
  virtual eng::ReactiveCommand<eng::Unit>& PlayFire() = 0;
  // Animator layer 2 to `targetWeight` over half a second.
  virtual void TweenAdditionalLayerWeight(float targetWeight) = 0;
};

}  // namespace game
