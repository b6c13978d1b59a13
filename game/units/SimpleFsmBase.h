// SimpleFsmBase<T>: a flat state machine whose state is a value of T (a state enumeration
// whose default is None, or a bool). A change of state runs, in order: the exit hook
// (State still reads the old state), the new state's notification to subscribers, then
// the enter hook. A change asked for from inside a hook or a subscriber runs to its end
// at once, nested; the outer change then carries on with its remaining steps.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/units/ISimpleFsmBase.h"

namespace game {

// A state's printable name: StateName(value) for state enumerations that have one (found
// next to the enumeration), "True"/"False" for bools, the number otherwise.
template <class T>
std::string FsmStateName(const T& state) {
  if constexpr (std::is_same_v<T, bool>) {
    return state ? "True" : "False";
  } else if constexpr (requires { StateName(state); }) {
    return std::string(StateName(state));
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(state));
  } else {
    return std::to_string(state);
  }
}

template <class T>
class SimpleFsmBase : public ISimpleFsmBase<T> {
 public:
  const eng::IReadOnlyReactiveProperty<T>& State() const override { return _state; }

  // Transitions, then the current state's work.
  void Tick() override {
    StateTransitions();
    StateTick();
  }

  // Entering the current state again does nothing with dontThrow, and is a programming
  // error without it. The game always passes true.
  virtual void Enter(T state, bool dontThrow) {
    if (_state.Value() == state) {
      if (!dontThrow) throw std::logic_error("FSM is already in state: " + FsmStateName(state));
      return;
    }
    OnExit();
    _state.SetValue(state);
    OnEnter();
  }

  void Enable() override {}
  // Back to the default state; a machine already there is left untouched.
  void Disable() override { Enter(T{}, true); }

 protected:
  // Looks at the world and calls Enter to change state.
  virtual void StateTransitions() {}
  virtual void StateTick() {}
  virtual void OnExit() {}
  virtual void OnEnter() {}

 private:
  eng::ReactiveProperty<T> _state{T{}};
};

}  // namespace game
