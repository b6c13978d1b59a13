// Wait: what a routine waits for at a `co_await`. Made only by the functions below; the
// scheduler owns the wait while the routine is suspended.
//
// Every wait, even one of zero length, resumes on a later frame's routine pass, never
// inside the call that started it: a routine can't re-enter itself or its starter.
//
// g++ 12 destroys an owning temporary made inside a co_await expression twice (see the
// compiler note in Routine.h). So WaitUntil and WaitWhile take a callable that owns memory
// (a capture of a string, a shared pointer, a std::function) only when it is named; a
// temporary is accepted only when it owns nothing (captures of pointers, references and
// plain values), and a Wait cannot be put together by hand:
//   co_await WaitUntil([this] { return _ready; });            // fine
//   auto spotted = [name = _targetName, this] { return Sees(name); };
//   co_await WaitUntil(spotted);                               // fine: copied from a name
//   co_await WaitUntil([name = _targetName] { ... });          // does not compile
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/routine/RoutineHandle.h"

namespace eng {

enum class WaitKind : uint8_t {
  Frames,         // a count of frames
  ScaledSeconds,  // game time: holds while the time scale is 0
  RealSeconds,    // real time: runs on at any time scale
  Until,          // a predicate turning true, checked once per frame
  Routine,        // another routine finishing
};

// A callable a wait can hold: a named one of any kind, or a temporary that owns nothing
// (one the compiler may destroy twice without harm).
template <class F>
concept WaitPredicate = std::is_invocable_r_v<bool, std::remove_reference_t<F>&> &&
                        (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

class Wait {
 public:
  // The next frame.
  Wait() = default;

  WaitKind Kind() const { return _kind; }
  int Frames() const { return _frames; }
  float Seconds() const { return _seconds; }

 private:
  friend class RoutineScheduler;
  friend Wait WaitFrames(int n);
  friend Wait WaitSeconds(float seconds);
  friend Wait WaitRealSeconds(float seconds);
  friend Wait WaitFor(RoutineHandle other);
  template <WaitPredicate F>
  friend Wait WaitUntil(F&& pred);

  Wait(WaitKind kind, int frames, float seconds) : _kind(kind), _frames(frames), _seconds(seconds) {}

  WaitKind _kind = WaitKind::Frames;
  int _frames = 1;
  float _seconds = 0.f;
  std::function<bool()> _predicate;
  RoutineHandle _other;
};

// The next frame.
inline Wait NextFrame() { return Wait{}; }
// n frames (0 or less counts as 1).
inline Wait WaitFrames(int n) { return Wait(WaitKind::Frames, n < 1 ? 1 : n, 0.f); }
// Scaled game seconds.
inline Wait WaitSeconds(float seconds) { return Wait(WaitKind::ScaledSeconds, 1, seconds); }
// Real (unscaled) seconds.
inline Wait WaitRealSeconds(float seconds) { return Wait(WaitKind::RealSeconds, 1, seconds); }
// Until pred() is true; checked from the next frame on, once per frame. The wait keeps a
// copy of pred.
template <WaitPredicate F>
Wait WaitUntil(F&& pred) {
  Wait w(WaitKind::Until, 1, 0.f);
  w._predicate = std::function<bool()>(std::forward<F>(pred));
  return w;
}
template <WaitPredicate F>
Wait WaitWhile(F&& pred) {
  // Made here, outside any co_await, so the owning wrapper is safe.
  std::function<bool()> inner(std::forward<F>(pred));
  auto negated = [p = std::move(inner)] { return !p(); };
  return WaitUntil(negated);
}
// Until another routine has finished or was stopped (a dead handle resumes next frame).
inline Wait WaitFor(RoutineHandle other) {
  Wait w(WaitKind::Routine, 1, 0.f);
  w._other = other;
  return w;
}

}  // namespace eng
