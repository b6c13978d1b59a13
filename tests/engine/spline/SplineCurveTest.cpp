#include <gtest/gtest.h>

#include <vector>

#include "engine/spline/SplineCurve.h"

namespace eng {
namespace {

std::vector<Vec3> Square(float side, int pointsPerSide) {
  const Vec3 corners[4] = {{0.f, 0.f, 0.f}, {side, 0.f, 0.f}, {side, 0.f, side}, {0.f, 0.f, side}};
  std::vector<Vec3> pts;
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < pointsPerSide; ++k) pts.push_back(glm::mix(corners[c], corners[(c + 1) % 4], float(k) / pointsPerSide));
  return pts;
}

TEST(SplineCurve, LengthOfKnownShapes) {
  SplineCurve line;
  const Vec3 two[] = {{1.f, 2.f, 3.f}, {1.f, 2.f, 13.f}};
  line.Set(two, false);
  EXPECT_NEAR(line.Length(), 10.f, 1e-3f);
  // Straight through uneven spacing it must not overshoot or bend.
  SplineCurve uneven;
  const Vec3 three[] = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {10.f, 0.f, 0.f}};
  uneven.Set(three, false);
  EXPECT_NEAR(uneven.Length(), 10.f, 1e-3f);
  // A closed square through its corners only rounds them off: between the perimeter and
  // the circle through the corners; with points along the sides it hugs the perimeter.
  SplineCurve coarse, fine;
  coarse.Set(Square(10.f, 1), true);
  fine.Set(Square(10.f, 5), true);
  EXPECT_GT(coarse.Length(), 40.f);
  EXPECT_LT(coarse.Length(), kPi * 10.f * std::sqrt(2.f));
  EXPECT_NEAR(fine.Length(), 40.f, 0.4f);
  // Open, the same points stop at the last one.
  SplineCurve open;
  open.Set(Square(10.f, 5), false);
  EXPECT_NEAR(open.Length(), 38.f, 0.4f);
}

TEST(SplineCurve, EvaluatesByArcLength) {
  SplineCurve c;
  const Vec3 three[] = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {10.f, 0.f, 0.f}};
  c.Set(three, false);
  EXPECT_NEAR(glm::distance(c.Evaluate(0.f), three[0]), 0.f, 1e-4f);
  EXPECT_NEAR(glm::distance(c.Evaluate(0.5f), Vec3(5.f, 0.f, 0.f)), 0.f, 0.01f);  // by length, not by point
  EXPECT_NEAR(glm::distance(c.Evaluate(1.f), three[2]), 0.f, 1e-3f);
  EXPECT_NEAR(glm::distance(c.Evaluate(1.7f), three[2]), 0.f, 1e-3f);  // open: clamps
  EXPECT_NEAR(glm::distance(c.Tangent(0.3f), axis::Right), 0.f, 1e-3f);
  // Every point is passed through, at its own fraction.
  SplineCurve sq;
  const std::vector<Vec3> pts = Square(10.f, 1);
  sq.Set(pts, true);
  for (size_t i = 0; i < pts.size(); ++i)
    EXPECT_NEAR(glm::distance(sq.Evaluate(sq.FractionAtPoint(i)), pts[i]), 0.f, 0.01f) << i;
  EXPECT_NEAR(sq.FractionAtPoint(2), 0.5f, 1e-3f);  // symmetric shape
  EXPECT_NEAR(glm::distance(sq.Evaluate(1.f), pts[0]), 0.f, 0.01f);  // closed: 1 is the start
  EXPECT_NEAR(glm::distance(sq.Evaluate(1.25f), sq.Evaluate(0.25f)), 0.f, 1e-3f);
}

TEST(SplineCurve, EqualFractionStepsAreEqualDistances) {
  SplineCurve c;
  const Vec3 pts[] = {{0.f, 0.f, 0.f}, {2.f, 0.f, 8.f}, {3.f, 1.f, 9.f}, {20.f, 0.f, 10.f}, {21.f, 0.f, 30.f}};
  c.Set(pts, false);
  const int steps = 400;
  const float expected = c.Length() / steps;
  for (int i = 0; i < steps; ++i) {
    // Measured along the curve (fine chords), since chords cut the tight bends short.
    float d = 0.f;
    for (int k = 0; k < 8; ++k)
      d += glm::distance(c.Evaluate((i + k / 8.f) / steps), c.Evaluate((i + (k + 1) / 8.f) / steps));
    ASSERT_NEAR(d, expected, expected * 0.02f) << i;
  }
}

TEST(SplineCurve, NearestFraction) {
  SplineCurve sq;
  sq.Set(Square(10.f, 5), true);
  for (const float f : {0.f, 0.1f, 0.37f, 0.5f, 0.81f}) {
    const Vec3 on = sq.Evaluate(f);
    EXPECT_NEAR(sq.NearestFraction(on), f, 1e-3f) << f;
  }
  // A point off the curve maps to the foot of its perpendicular: the middle of the far side.
  EXPECT_NEAR(sq.NearestFraction(Vec3(5.f, 3.f, 12.f)), 0.625f, 0.01f);
  SplineCurve empty;
  EXPECT_EQ(empty.NearestFraction(Vec3(1.f)), 0.f);
  EXPECT_EQ(empty.Length(), 0.f);
}

TEST(SplineCurve, RollBlendsBetweenPoints) {
  SplineCurve c;
  const Vec3 pts[] = {{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, {0.f, 0.f, 20.f}};
  const float rolls[] = {0.f, 30.f, 0.f};
  c.Set(pts, false, rolls);
  EXPECT_NEAR(c.Roll(0.5f), 30.f, 0.1f);
  EXPECT_NEAR(c.Roll(0.25f), 15.f, 0.5f);
  EXPECT_NEAR(c.Roll(1.f), 0.f, 0.1f);
}

}  // namespace
}  // namespace eng
