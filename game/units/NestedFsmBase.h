// NestedFsmBase<T>: a state machine whose states may each own a child machine. The child
// of the current state is enabled when the state is entered, disabled when it is left,
// and ticked after this machine's own transitions, so a child enabled by a transition
// gets its first tick in the same frame.
#pragma once

#include "game/units/SimpleFsmBase.h"

namespace game {

template <class T>
class NestedFsmBase : public SimpleFsmBase<T> {
 protected:
  // The child of the current state, or null.
  virtual ISimpleFsmBase<>* GetChildFsm() = 0;

  void StateTick() override {
    if (ISimpleFsmBase<>* child = GetChildFsm()) child->Tick();
  }
  void OnExit() override {
    if (ISimpleFsmBase<>* child = GetChildFsm()) child->Disable();
  }
  void OnEnter() override {
    if (ISimpleFsmBase<>* child = GetChildFsm()) child->Enable();
  }
};

}  // namespace game
