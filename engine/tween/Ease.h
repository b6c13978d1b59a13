// Ease: the shape of a tween's progress over time. EaseValue maps a tween's linear
// progress t in [0, 1] to its eased progress, exactly 0 at t = 0 and exactly 1 at t = 1
// (Back and Elastic overshoot in between). A curve ease is an AnimationCurve held by the
// tween, evaluated over the curve's own key range.
#pragma once

#include <cstdint>

namespace eng {

class AnimationCurve;

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Curve,  // set through Tween::SetEase(const AnimationCurve&)
};

// How far Back eases pull past their ends.
inline constexpr float kDefaultOvershoot = 1.70158f;
// Seconds-free period of one Elastic wobble, as a fraction of the tween (in-out uses 1.5x).
inline constexpr float kDefaultElasticPeriod = 0.3f;

// param: the overshoot for Back eases, the period for Elastic eases, ignored by the rest;
// 0 or less picks the default.
float EaseValue(Ease ease, float t, float param = 0.f);
// Progress through a curve ease: t mapped onto the curve's first..last key; a curve
// without keys is linear.
float EaseValue(const AnimationCurve& curve, float t);

const char* EaseName(Ease ease);

}  // namespace eng
