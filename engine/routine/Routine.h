// Routine: the return type of a coroutine that runs over several frames. The scheduler
// owns a started routine and destroys its frame when it ends or is stopped; a routine that
// is never started is destroyed with its Routine object without having run.
//
//   Routine Soldier::Reload() {
//     _reloading = true;
//     co_await WaitSeconds(_reloadTime);   // game time
//     co_await WaitUntil([this] { return _magazineVisible; });
//     co_await PlayReloadSound();          // a nested routine, stopped with this one
//     _reloading = false;
//   }
//   _reload = StartRoutine(this, Reload());  // stops when this component goes away
//
// A started routine runs at once up to its first co_await. Only the waits of Wait.h, a
// RoutineHandle and another Routine can be awaited. Parameters are copied into the frame
// but references and captured pointers are not kept alive: a coroutine lambda's captures
// die with the lambda, so prefer member functions and by-value parameters.
// An exception escaping a routine is logged as an error and ends that routine.
//
// Compiler note (g++ 12): a lambda or function object whose captures own memory (a string,
// a shared pointer, a std::function), made inside a co_await expression (bare, or wrapped
// in a std::function there), is destroyed twice. The waits refuse that form at compile
// time (Wait.h): name such a predicate in a statement of its own, then wait on it:
//   auto spotted = [name = _targetName, this] { return Sees(name); };
//   co_await WaitUntil(spotted);
// `co_await WaitUntil([this] { return _ready; })` is fine.
#pragma once

#include <coroutine>

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"

namespace eng {

class Component;
class RoutineScheduler;

class Routine {
 public:
  struct promise_type;
  using CoroHandle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    Wait What;
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroHandle h);
    void await_resume() const noexcept {}
  };
  struct NestedAwaiter {
    CoroHandle Child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroHandle h);
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineScheduler* Scheduler = nullptr;
    uint32_t Slot = 0;

    Routine get_return_object() noexcept { return Routine(CoroHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const;

    WaitAwaiter await_transform(Wait w) const { return WaitAwaiter{std::move(w)}; }
    WaitAwaiter await_transform(RoutineHandle other) const { return WaitAwaiter{WaitFor(other)}; }
    NestedAwaiter await_transform(Routine&& child) const { return NestedAwaiter{child.Release()}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _coro(o.Release()) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Holds a coroutine that has not been started yet.
  bool IsValid() const { return static_cast<bool>(_coro); }

 private:
  friend class RoutineScheduler;
  explicit Routine(CoroHandle h) : _coro(h) {}
  CoroHandle Release() noexcept {
    CoroHandle h = _coro;
    _coro = {};
    return h;
  }
  CoroHandle _coro;
};

// --- Starting and stopping ---------------------------------------------------------------
// Owned by a component: stopped when the component is destroyed or its object stops being
// active in the hierarchy (disabling only the component leaves it running). Refused, with
// an error, when the object is inactive or being destroyed.
RoutineHandle StartRoutine(Component* owner, Routine routine);
void StopRoutine(RoutineHandle routine);
void StopAllRoutines(const Component* owner);
// Services own theirs through a RoutineRunner (RoutineRunner.h).

}  // namespace eng
