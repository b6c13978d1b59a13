/*
 * Forwards clock reads and writes to one TimeState, the running engine's or a static fallback,
 * chosen afresh on each call.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace eng {

TimeState& Time::State() {
  static TimeState fallback;  // before any engine exists
  // Values set while no engine exists go to the fallback and are not copied to the engine's clock
  // here.
  return Engine::Exists() ? Engine::Get().Clock() : fallback;
}

float Time::DeltaTime() { return State().DeltaTime; }
float Time::UnscaledDeltaTime() { return State().UnscaledDeltaTime; }
double Time::TimeSinceStart() { return State().Time; }
double Time::UnscaledTime() { return State().UnscaledTime; }
double Time::FixedTime() { return State().FixedTime; }
int64_t Time::FrameCount() { return State().FrameCount; }
float Time::TimeScale() { return State().TimeScale; }
// The finite check stops +infinity, which max alone would let through; -2 ends as 0 too.
void Time::SetTimeScale(float scale) { State().TimeScale = std::isfinite(scale) ? std::max(0.f, scale) : 0.f; }
float Time::FixedDeltaTime() { return State().FixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { State().FixedDeltaTime = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f; }
float Time::MaximumDeltaTime() { return State().MaximumDeltaTime; }
bool Time::InFixedStep() { return State().InFixedStep; }

}  // namespace eng
