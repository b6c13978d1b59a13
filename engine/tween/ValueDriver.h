// ValueDriver: drives one value of type T through a getter and a setter, from the value
// read at the start to an end (or to start + end when relative). Loop offsets for
// incremental loops step by the whole change per play. Optionally guarded by an object:
// once the guard is destroyed the driver reports its target gone.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenDriver.h"

namespace eng {

namespace tweenmath {
template <class T>
T Interpolate(const T& a, const T& b, float t) {
  return a + (b - a) * t;  // unclamped: Back and Elastic overshoot
}
inline Quat Interpolate(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

template <class T>
T Offset(const T& start, const T& delta) {
  return start + delta;
}
inline Quat Offset(const Quat& start, const Quat& delta) { return glm::normalize(start * delta); }

// The start of play `loop` of an incremental tween from start to end.
template <class T>
T LoopBase(const T& start, const T& end, int loop) {
  return start + (end - start) * static_cast<float>(loop);
}
inline Quat LoopBase(const Quat& start, const Quat& end, int loop) {
  const Quat step = glm::inverse(start) * end;
  const float angle = glm::angle(step);
  if (angle < kEpsilon) return start;
  return glm::normalize(start * glm::angleAxis(angle * static_cast<float>(loop), glm::axis(step)));
}
}  // namespace tweenmath

template <class T>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(std::function<T()> get, std::function<void(const T&)> set, T end, Object* guard = nullptr)
      : _get(std::move(get)), _set(std::move(set)), _end(end), _guarded(guard != nullptr), _guard(guard) {}

  bool Capture(bool relative) override {
    if (!Alive()) return false;
    _start = _get();
    _to = relative ? tweenmath::Offset(_start, _end) : _end;
    return true;
  }

  bool Apply(float eased, int loop) override {
    if (!Alive()) return false;
    if (loop <= 0) {
      _set(tweenmath::Interpolate(_start, _to, eased));
    } else {
      _set(tweenmath::Interpolate(tweenmath::LoopBase(_start, _to, loop), tweenmath::LoopBase(_start, _to, loop + 1), eased));
    }
    return true;
  }

 private:
  bool Alive() const { return !_guarded || _guard.Get() != nullptr; }

  std::function<T()> _get;
  std::function<void(const T&)> _set;
  T _end;
  T _start{};
  T _to{};
  bool _guarded;
  Handle<Object> _guard;
};

}  // namespace eng
