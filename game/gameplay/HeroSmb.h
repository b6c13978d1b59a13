// HeroSmb: a behaviour on a state of the rifle's animator; it announces when the animator
// enters and leaves that state.
#pragma once

#include "engine/anim/IStateBehaviour.h"
#include "engine/rx/ReactiveCommand.h"

namespace game {

class HeroSmb final : public eng::IStateBehaviour {
 public:
  eng::ReactiveCommand<eng::AnimatorStateInfo> OnEnter;
  eng::ReactiveCommand<eng::AnimatorStateInfo> OnExit;

  void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo& state, int) override { OnEnter.Execute(state); }
  void OnStateExit(eng::Animator&, const eng::AnimatorStateInfo& state, int) override { OnExit.Execute(state); }
};

}  // namespace game
