// Wait: what a routine waits for at a `co_await`. Made by the functions below; the
// scheduler owns the wait while the routine is suspended.
//
// Every wait, even one of zero length, resumes on a later frame's routine pass, never
// inside the call that started it: a routine can't re-enter itself or its starter.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/routine/RoutineHandle.h"

namespace eng {

enum class WaitKind : uint8_t {
  Frames,         // a count of frames
  ScaledSeconds,  // game time: holds while the time scale is 0
  RealSeconds,    // real time: runs on at any time scale
  Until,          // a predicate turning true, checked once per frame
  Routine,        // another routine finishing
};

struct Wait {
  WaitKind Kind = WaitKind::Frames;
  int Frames = 1;
  float Seconds = 0.f;
  std::function<bool()> Predicate;
  RoutineHandle Other;
};

// The next frame.
inline Wait NextFrame() { return Wait{}; }
// n frames (0 or less counts as 1).
inline Wait WaitFrames(int n) { return Wait{WaitKind::Frames, n < 1 ? 1 : n, 0.f, {}, {}}; }
// Scaled game seconds.
inline Wait WaitSeconds(float seconds) { return Wait{WaitKind::ScaledSeconds, 1, seconds, {}, {}}; }
// Real (unscaled) seconds.
inline Wait WaitRealSeconds(float seconds) { return Wait{WaitKind::RealSeconds, 1, seconds, {}, {}}; }
// Until pred() is true; checked from the next frame on, once per frame. With captures that
// own memory, make the wait before the co_await (see the compiler note in Routine.h).
inline Wait WaitUntil(std::function<bool()> pred) { return Wait{WaitKind::Until, 1, 0.f, std::move(pred), {}}; }
inline Wait WaitWhile(std::function<bool()> pred) {
  return WaitUntil([p = std::move(pred)] { return !p(); });
}
// Until another routine has finished or was stopped (a dead handle resumes next frame).
inline Wait WaitFor(RoutineHandle other) { return Wait{WaitKind::Routine, 1, 0.f, {}, other}; }

}  // namespace eng
