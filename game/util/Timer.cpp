/*
 * Works out readiness and progress by comparing stored start and end times with a clock, so
 * nothing has to run each frame. While paused, the clock reading is frozen at the moment of the
 * pause. Resuming shifts start and end by the time spent paused, which keeps the progress
 * unchanged.
 */
#include "game/util/Timer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"

namespace game {

double Timer::Now() const { return _isUnscaled ? eng::Time::UnscaledTime() : eng::Time::TimeSinceStart(); }

bool Timer::IsReady() const { return PausableTime() >= _t_End; }

float Timer::Progress() const {
  if (_duration <= 0) return 1.f;
  return static_cast<float>(std::clamp((PausableTime() - _t_Bgn) / _duration, 0.0, 1.0));
}

void Timer::Set(float duration) { Set(std::optional<float>(duration)); }

void Timer::Set(std::optional<float> duration) {
  _t_Paused.reset();
  _t_Bgn = Now();
  // With an infinite duration the end is never reached, and progress stays 0.
  _duration = duration ? static_cast<double>(*duration) : std::numeric_limits<double>::infinity();
  _t_End = _t_Bgn + _duration;
}

void Timer::Add(float duration) {
  // The start stays, so progress drops: 5 seconds into 10, adding 10 takes it from 0.5 to 0.25.
  _t_End += duration;
  _duration += duration;
}

void Timer::SetDuration(float duration) {
  _duration = duration;
  _t_End = _t_Bgn + duration;
}

void Timer::Reset() {
  _t_Bgn = _t_End = _duration = 0;
  _t_Paused.reset();
}

void Timer::Pause() { _t_Paused = Now(); }

void Timer::Unpause() {
  if (!_t_Paused) return;
  const double shift = Now() - *_t_Paused;
  _t_Bgn += shift;
  _t_End += shift;
  _t_Paused.reset();
}

}  // namespace game
