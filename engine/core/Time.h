// Time: the frame's clocks. Scaled game time stops at time scale 0; real time runs on.
// In a headless run real time is simulated too, advancing by the fixed frame step.
// Values are those of the engine that is running (see Engine).
#pragma once

#include <cstdint>

namespace eng {

struct TimeState {
  float deltaTime = 0.f;          // scaled; inside a fixed step, the fixed step
  float unscaledDeltaTime = 0.f;  // real
  double time = 0.0;              // scaled clock
  double unscaledTime = 0.0;      // real clock
  double fixedTime = 0.0;         // scaled clock at the last fixed step
  float timeScale = 1.f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;  // a frame's real time is capped here
  int64_t frameCount = 0;
  bool inFixedStep = false;
  float fixedAccumulator = 0.f;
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
