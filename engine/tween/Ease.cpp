/*
 * Computes eased progress from linear progress, either by a closed formula chosen by enumerator or
 * by sampling an animation curve. The formula version settles both ends before its switch, so the
 * formulas need only be right in between. In and in-out bounces are built from the one out-bounce
 * function, and the elastic eases share one sine wave under an exponential envelope. Nothing here
 * keeps state.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace eng {
namespace {

float OutBounce(float t) {
  // n is d squared, so the first arc, n * t * t, reaches exactly 1 at t = 1 / d. The three later
  // arcs are the same parabola shifted to bottom out at 0.75, 0.9375 and 0.984375, and each meets
  // the next at 1.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic with amplitude 1: the wave starts a quarter period before its peak.
float ElasticWave(float u, float period) { return std::sin((u - period / 4.f) * (2.f * kPi) / period); }

}  // namespace

float EaseValue(Ease ease, float t, float param) {
  // The elastic formulas come only within about 0.001 of their resting end, so exact ends depend
  // on these two returns.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.f - t);
    case Ease::InOutQuad:
      // Both halves give 0.5 at t = 0.5, so the joint does not jump.
      return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.f;
      return u * u * u + 1.f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      const float u = 2.f * t - 2.f;
      return 0.5f * u * u * u + 1.f;
    }
    case Ease::InBack: {
      const float s = param > 0.f ? param : kDefaultOvershoot;
      // Negative while t is below s / (s + 1), about 0.63 with the default; t = 0.5 gives about
      // -0.088.
      return t * t * ((s + 1.f) * t - s);
    }
    case Ease::OutBack: {
      const float s = param > 0.f ? param : kDefaultOvershoot;
      const float u = t - 1.f;
      return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, which would halve the overshoot too. The larger s makes up for
      // it: with the default, both this and InBack dip about 0.1 below 0.
      const float s = (param > 0.f ? param : kDefaultOvershoot) * 1.525f;
      float u = t * 2.f;
      if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
      u -= 2.f;
      return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
    }
    case Ease::InElastic: {
      const float p = param > 0.f ? param : kDefaultElasticPeriod;
      const float u = t - 1.f;
      return -(std::pow(2.f, 10.f * u) * ElasticWave(u, p));
    }
    case Ease::OutElastic: {
      const float p = param > 0.f ? param : kDefaultElasticPeriod;
      return std::pow(2.f, -10.f * t) * ElasticWave(t, p) + 1.f;
    }
    case Ease::InOutElastic: {
      const float p = param > 0.f ? param : kDefaultElasticPeriod * 1.5f;
      const float u = t * 2.f - 1.f;
      // At u = 0 the wave is -1, so this half ends at 0.5, where the other one begins.
      if (u < 0.f) return -0.5f * std::pow(2.f, 10.f * u) * ElasticWave(u, p);
      return 0.5f * std::pow(2.f, -10.f * u) * ElasticWave(u, p) + 1.f;
    }
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height: t = 0.25 gives 0.5 * (1 -
      // OutBounce(0.5)), about 0.117.
      return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
    case Ease::Curve:
      return t;  // the curve lives on the tween; see the overload below
  }
  return t;
}

float EaseValue(const AnimationCurve& curve, float t) {
  if (curve.Empty()) return Clamp01(t);  // an ease without keys is linear
  const float start = curve.StartTime();
  // With keys from 2 to 6, t = 0.25 samples the curve at 3. The values at the end keys decide
  // where the ease starts and ends; they are not forced to 0 and 1.
  return curve.Evaluate(start + Clamp01(t) * (curve.EndTime() - start));
}

const char* EaseName(Ease ease) {
  // Indexed by the enumerator's value, so the order must match Ease; a value past the table gives
  // "?".
  static const char* const names[] = {"Linear",       "InSine",    "OutSine",   "InOutSine",   "InQuad",
                                      "OutQuad",      "InOutQuad", "InCubic",   "OutCubic",    "InOutCubic",
                                      "InBack",       "OutBack",   "InOutBack", "InElastic",   "OutElastic",
                                      "InOutElastic", "InBounce",  "OutBounce", "InOutBounce", "Curve"};
  const auto i = static_cast<size_t>(ease);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace eng
