// Time: the frame's clocks. Scaled game time stops at time scale 0; real time runs on.
// In a headless run real time is simulated too, advancing by the fixed frame step.
// Values are those of the engine that is running (see Engine).
#pragma once

#include <cstdint>

namespace eng {

struct TimeState {
  float DeltaTime = 0.f;          // scaled; inside a fixed step, the fixed step
  float UnscaledDeltaTime = 0.f;  // real
  double Time = 0.0;              // scaled clock
  double UnscaledTime = 0.0;      // real clock
  double FixedTime = 0.0;         // scaled clock at the last fixed step
  float TimeScale = 1.f;
  float FixedDeltaTime = 0.02f;
  float MaximumDeltaTime = 1.f / 3.f;  // a frame's real time is capped here
  int64_t FrameCount = 0;
  bool InFixedStep = false;
  float FixedAccumulator = 0.f;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double TimeSinceStart();  // scaled
  static double UnscaledTime();    // real
  static double FixedTime();
  static int64_t FrameCount();
  static float TimeScale();
  // The only writer in the game is the time controller.
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float MaximumDeltaTime();
  static bool InFixedStep();
  static TimeState& State();
};

}  // namespace eng
