// IAnimationEventReceiver: implemented by components that want the events of the clips
// their object's Animator plays. Each event is offered to every receiver on the
// animator's object; a receiver returns true when it knows event.Function.
#pragma once

#include "engine/anim/AnimationClip.h"

namespace eng {

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace eng
