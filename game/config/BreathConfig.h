// BreathConfig: one breath profile of the scope sway (CameraConfig.BreathConfigs).
#pragma once

#include "engine/core/Fields.h"
#include "engine/math/AnimationCurve.h"

namespace game {

struct BreathConfig {
  float Amplitude = 0.f;     // size of the sway target before scaling
  float Deviation180 = 0.f;  // degrees the next direction may deviate from straight across
  float DurationMul = 0.f;   // seconds per square-root unit of travel
  eng::AnimationCurve Ease;

  void Describe(eng::Fields& f) {
    f.Field("Amplitude", Amplitude);
    f.Field("Deviation180", Deviation180);
    f.Field("DurationMul", DurationMul);
    f.Field("Ease", Ease);
  }
};

}  // namespace game
