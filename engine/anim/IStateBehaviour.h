// IStateBehaviour: code attached to one animator state, told when the state starts and
// stops playing. An Animator owns the instances it was given or made from the names its
// controller lists (see StateBehaviourRegistry).
//
// Order: a cross-fade A -> B calls B's OnStateEnter when the fade starts and A's
// OnStateExit when it ends; an immediate switch (Play, zero-length fade) calls A's exit
// before B's enter. Cutting into a running fade ends its source at once (exit now).
#pragma once

#include "engine/anim/AnimatorStateInfo.h"

namespace eng {

class Animator;

class IStateBehaviour {
 public:
  virtual ~IStateBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
};

}  // namespace eng
