#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace eng {

TimeState& Time::State() {
  static TimeState fallback;  // before any engine exists
  return Engine::Exists() ? Engine::Get().Clock() : fallback;
}

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::TimeSinceStart() { return State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::FixedTime() { return State().fixedTime; }
int64_t Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::isfinite(scale) ? std::max(0.f, scale) : 0.f; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f; }
float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
bool Time::InFixedStep() { return State().inFixedStep; }

}  // namespace eng
