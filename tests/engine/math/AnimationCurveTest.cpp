#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace eng {
namespace {

TEST(AnimationCurve, LinearKeysInterpolateInAStraightLine) {
  const AnimationCurve c = AnimationCurve::Linear(1.f, 10.f, 3.f, 20.f);
  const std::vector<std::pair<float, float>> cases = {{1.f, 10.f}, {1.5f, 12.5f}, {2.f, 15.f}, {2.9f, 19.5f}, {3.f, 20.f}};
  for (const auto& [t, v] : cases) EXPECT_NEAR(c.Evaluate(t), v, 1e-4f) << "t=" << t;
}

TEST(AnimationCurve, FlatKeysEaseInAndOut) {
  const AnimationCurve c = AnimationCurve::EaseInOut(0.f, 0.f, 2.f, 8.f);
  // Flat tangents give the smoothstep 3s^2 - 2s^3 of the segment.
  const std::vector<std::pair<float, float>> cases = {
      {0.f, 0.f}, {0.5f, 8.f * 0.15625f}, {1.f, 4.f}, {1.5f, 8.f * 0.84375f}, {2.f, 8.f}};
  for (const auto& [t, v] : cases) EXPECT_NEAR(c.Evaluate(t), v, 1e-4f) << "t=" << t;
}

TEST(AnimationCurve, PassesThroughKeysWithTheirTangentsOnUnevenSpacing) {
  // Keys 0.5 s and 2 s apart: a slope must be scaled by each segment's length.
  const AnimationCurve c({Keyframe{0.f, 0.f, 0.f, 4.f}, Keyframe{0.5f, 1.f, -2.f, -2.f}, Keyframe{2.5f, 3.f, 1.f, 0.f}});
  const float h = 1e-3f;
  for (const Keyframe& k : c.Keys()) EXPECT_NEAR(c.Evaluate(k.Time), k.Value, 1e-5f);
  EXPECT_NEAR((c.Evaluate(0.f + h) - c.Evaluate(0.f)) / h, 4.f, 0.02f);     // out of the first key
  EXPECT_NEAR((c.Evaluate(0.5f) - c.Evaluate(0.5f - h)) / h, -2.f, 0.02f);  // into the second
  EXPECT_NEAR((c.Evaluate(0.5f + h) - c.Evaluate(0.5f)) / h, -2.f, 0.02f);  // out of it
  EXPECT_NEAR((c.Evaluate(2.5f) - c.Evaluate(2.5f - h)) / h, 1.f, 0.02f);   // into the last
}

TEST(AnimationCurve, OutsideTheKeysClampsOrWraps) {
  AnimationCurve c = AnimationCurve::Linear(1.f, 0.f, 3.f, 10.f);
  EXPECT_FLOAT_EQ(c.Evaluate(-5.f), 0.f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.999f), 0.f);
  EXPECT_FLOAT_EQ(c.Evaluate(3.001f), 10.f);
  EXPECT_FLOAT_EQ(c.Evaluate(1e9f), 10.f);
  c.SetPostWrap(CurveWrap::Loop);
  EXPECT_NEAR(c.Evaluate(3.5f), 2.5f, 1e-4f);
  c.SetPostWrap(CurveWrap::PingPong);
  EXPECT_NEAR(c.Evaluate(3.5f), 7.5f, 1e-4f);
  c.SetPreWrap(CurveWrap::Loop);
  EXPECT_NEAR(c.Evaluate(0.5f), 7.5f, 1e-4f);
}

TEST(AnimationCurve, DegenerateCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(1.f), 0.f);
  const AnimationCurve single({Keyframe{2.f, 7.f, 1.f, 1.f}});
  EXPECT_EQ(single.Evaluate(-1.f), 7.f);
  EXPECT_EQ(single.Evaluate(5.f), 7.f);
  // An infinite tangent holds the value until the next key.
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve step({Keyframe{0.f, 1.f, 0.f, inf}, Keyframe{1.f, 5.f, inf, 0.f}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.f);
  EXPECT_EQ(step.Evaluate(1.f), 5.f);
  // Keys given out of order are sorted; AddKey keeps the order.
  AnimationCurve unordered({Keyframe{1.f, 10.f, 10.f, 10.f}, Keyframe{0.f, 0.f, 10.f, 10.f}});
  EXPECT_NEAR(unordered.Evaluate(0.5f), 5.f, 1e-4f);
  EXPECT_EQ(unordered.AddKey(Keyframe{0.5f, 2.f, 0.f, 0.f}), 1u);
  EXPECT_NEAR(unordered.Evaluate(0.5f), 2.f, 1e-5f);
}

}  // namespace
}  // namespace eng
