/*
 * Checks that a curve passes through its keys, holds its end values outside them and falls back to
 * a clamped straight line without keys.
 */
#include <gtest/gtest.h>

#include "game/config/EaseCurve.h"

namespace game {
namespace {

TEST(EaseCurveTest, HoldsEndsAndPassesThroughKeys) {
  EaseCurve flat;
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.25f);  // no keys: linear
  EXPECT_FLOAT_EQ(flat.Evaluate(2.f), 1.f);

  EaseCurve c;
  c.Keys = {{0.f, 0.f, 0.f, 0.f}, {0.5f, 2.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}};
  EXPECT_FLOAT_EQ(c.Evaluate(-1.f), 0.f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.f);
  EXPECT_FLOAT_EQ(c.Evaluate(3.f), 1.f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 1.f);  // flat tangents: the halfway value of the segment
  EXPECT_LT(c.Evaluate(0.1f), c.Evaluate(0.2f));

  EaseCurve linear;
  // Both tangents equal the slope between the keys, so the segment must be the straight line
  // itself.
  linear.Keys = {{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
  for (float t : {0.1f, 0.37f, 0.8f}) EXPECT_NEAR(linear.Evaluate(t), t, 1e-6f);
}

}  // namespace
}  // namespace game
