// ISimpleFsmBase<>: what a parent state machine knows of a child machine, and
// ISimpleFsmBase<T>: the same with the observable current state of type T.
#pragma once

#include "engine/rx/ReactiveProperty.h"

namespace game {

template <class T = void>
class ISimpleFsmBase;

template <>
class ISimpleFsmBase<void> {
 public:
  virtual ~ISimpleFsmBase() = default;
  // One frame of the machine.
  virtual void Tick() = 0;
  // The parent entered the state that owns this machine.
  virtual void Enable() = 0;
  // The parent left that state: back to the default state (None, or false).
  virtual void Disable() = 0;
};

template <class T>
class ISimpleFsmBase : public ISimpleFsmBase<void> {
 public:
  // The current value at once on subscribe, then every change.
  virtual const eng::IReadOnlyReactiveProperty<T>& State() const = 0;
};

}  // namespace game
