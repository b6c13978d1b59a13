#include "game/util/Emitter.h"

#include <cmath>

namespace game {

void Emitter::SetTime(double time, double deltaTime) {
  Time = time;
  DeltaTime = deltaTime;
  FrameTimeRemained = deltaTime;
}

// The remaining frame time already excludes what was used, so it is measured against the
// whole frame: subtracting the used time from the remainder would count it twice.
bool Emitter::CanEmit(double delay) const { return !(delay > DeltaTime - AccumulatedTime()); }

void Emitter::Emit(double delay) {
  double d = AccumulatedTime() + delay;
  if (std::isnan(d) || d < 0) d = 0;
  FrameTimeRemained = DeltaTime - d;
  TimeLastEmit = Time + d;
}

}  // namespace game
