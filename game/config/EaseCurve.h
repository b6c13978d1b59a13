// EaseCurve: an authored easing curve, keys with tangents evaluated as cubic Hermite
// segments (the shape a curve editor draws). Until the engine has a curve type of its own
// the tuning records hold this one.
#pragma once

#include <vector>

#include "engine/core/Fields.h"

namespace game {

struct EaseKey {
  float Time = 0.f;
  float Value = 0.f;
  float InTangent = 0.f;
  float OutTangent = 0.f;

  void Describe(eng::Fields& f) {
    f.Field("Time", Time);
    f.Field("Value", Value);
    f.Field("InTangent", InTangent);
    f.Field("OutTangent", OutTangent);
  }
};

struct EaseCurve {
  std::vector<EaseKey> Keys;  // ascending Time; empty: linear 0..1

  // Outside the keys the curve holds its end values.
  float Evaluate(float t) const;

  void Describe(eng::Fields& f) { f.Field("Keys", Keys); }
};

}  // namespace game
