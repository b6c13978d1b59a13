/*
 * Checks the easing functions as plain numbers, with no world, clock or tween involved. Named
 * eases go straight through EaseValue: first their two ends, then points worked out by hand in
 * between, then how far the back pair overshoots. The last test uses the EaseValue overload that
 * takes an AnimationCurve, where progress from 0 to 1 is spread over the curve's own keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace eng {
namespace {

// The end-point test covers just what is listed here, so a new Ease value has to be added by hand.
constexpr Ease kAll[] = {Ease::Linear,       Ease::InSine,    Ease::OutSine,   Ease::InOutSine,  Ease::InQuad,
                         Ease::OutQuad,      Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,
                         Ease::InBack,       Ease::OutBack,   Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,
                         Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce, Ease::InOutBounce};

TEST(Ease, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (const Ease e : kAll) {
    EXPECT_EQ(EaseValue(e, 0.f), 0.f) << EaseName(e);
    // Exact equality matters: the usual elastic formula is still about 0.0005 off at t = 1, which
    // would leave a finished tween beside its end value.
    EXPECT_EQ(EaseValue(e, 1.f), 1.f) << EaseName(e);
    // Just inside the ends it is close to them: no jump at either end.
    EXPECT_NEAR(EaseValue(e, 1e-4f), 0.f, 2e-3f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 1.f - 1e-4f), 1.f, 2e-3f) << EaseName(e);
  }
}

TEST(Ease, KnownValuesInBetween) {
  struct Case {
    Ease ease;
    float t;
    // 0 selects the ease's standard shape, not a literal zero: InBack without any overshoot would
    // give 0.125 at half time, not -0.0876975. Other values set the overshoot of a back ease or
    // the period of an elastic one.
    float param;
    float expected;
  };
  const std::vector<Case> cases = {
      {Ease::Linear, 0.3f, 0.f, 0.3f},
      {Ease::InSine, 0.5f, 0.f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.f, 0.14644661f},
      {Ease::InOutSine, 0.5f, 0.f, 0.5f},
      {Ease::InQuad, 0.5f, 0.f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.f, 0.875f},
      {Ease::InCubic, 0.5f, 0.f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.f, 0.9375f},
      {Ease::InBack, 0.5f, 0.f, -0.0876975f},
      {Ease::OutBack, 0.5f, 0.f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.f, 0.5f},
      {Ease::OutBack, 0.5f, 3.f, 1.25f},  // a stronger overshoot
      {Ease::OutElastic, 0.5f, 0.f, 1.015625f},
      {Ease::InElastic, 0.5f, 0.f, -0.015625f},
      {Ease::InOutElastic, 0.5f, 0.f, 0.5f},
      {Ease::OutElastic, 0.5f, 0.4f, 1.f},       // period 0.4: the wave crosses 1 at half time
      {Ease::OutBounce, 1.f / 2.75f, 0.f, 1.f},  // the first landing
      {Ease::OutBounce, 0.5f, 0.f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t, c.param), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t << " param " << c.param;
}

TEST(Ease, BackOvershootsByTenPercentWithTheStandardConstant) {
  float peak = 0.f, dip = 0.f;
  for (int i = 0; i <= 10000; ++i) {
    const float t = static_cast<float>(i) / 10000.f;
    peak = std::max(peak, EaseValue(Ease::OutBack, t));
    dip = std::min(dip, EaseValue(Ease::InBack, t));
  }
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
  EXPECT_NEAR(dip, -0.1f, 1e-3f);
}

TEST(Ease, CurveEaseRunsOverTheCurvesOwnKeyRange) {
  // Keys at 2 and 4: progress 0.25 reads the curve at 2 + 0.25 * 2 = 2.5, where it is 0.25.
  const AnimationCurve c = AnimationCurve::Linear(2.f, 0.f, 4.f, 1.f);
  EXPECT_FLOAT_EQ(EaseValue(c, 0.f), 0.f);
  EXPECT_NEAR(EaseValue(c, 0.25f), 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(EaseValue(c, 1.f), 1.f);
  // A tuning record may leave an ease without keys: it runs linearly, clamped.
  const AnimationCurve none;
  EXPECT_FLOAT_EQ(EaseValue(none, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(none, 2.f), 1.f);
}

}  // namespace
}  // namespace eng
