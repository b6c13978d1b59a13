/*
 * Checks the scalar, angle, rotation and smoothing helpers against small tables of values, with
 * most weight on the edges: wrap-around, empty ranges, ties, zero time and zero vectors. The
 * smoothing tests carry the velocity from call to call, as a caller would each frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Math.h"

namespace eng {
namespace {

TEST(MathTest, ScalarHelpers) {
  // The result takes no negative sign from the value: -41 + 3 * 20 = 19. A divisor of 0 gives 0.
  struct Case {
    int value, divisor, mod;
  } mods[] = {{-1, 20, 19}, {0, 20, 0}, {20, 20, 0}, {41, 20, 1}, {-41, 20, 19}, {5, 0, 0}};
  for (const auto& c : mods) EXPECT_EQ(Mod(c.value, c.divisor), c.mod) << c.value << " mod " << c.divisor;

  EXPECT_EQ(InverseLerp(3.f, 3.f, 10.f), 0.f) << "empty range";
  EXPECT_EQ(InverseLerp(0.f, 10.f, 15.f), 1.f);
  EXPECT_EQ(Lerp(0.f, 10.f, 2.f), 10.f);
  EXPECT_EQ(LerpUnclamped(0.f, 10.f, 2.f), 20.f);

  // Ties go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2, while 2.5 also gives 2.
  struct Round {
    float v;
    int r;
  } rounds[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (const auto& c : rounds) EXPECT_EQ(RoundToInt(c.v), c.r) << c.v;
}

TEST(MathTest, AngleHelpers) {
  // The result lies in (-180, 180], which is why both 180 and -180 come out as 180.
  struct Case {
    float a, b, delta;
  } cases[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {720, 0, 0}};
  for (const auto& c : cases) EXPECT_NEAR(DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " -> " << c.b;
  EXPECT_NEAR(NormalizeAngle(-180.f), 180.f, 1e-5f) << "folded to (-180, 180]";
  EXPECT_NEAR(MoveTowardsAngle(350.f, 10.f, 5.f), 355.f, 1e-4f);
}

TEST(MathTest, EulerRoundTripAndConventions) {
  // Yaw right turns forward to +X; positive pitch looks down.
  const Vec3 f1 = EulerToQuat({0, 90, 0}) * axis::Forward;
  EXPECT_NEAR(f1.x, 1.f, 1e-5f);
  const Vec3 f2 = EulerToQuat({30, 0, 0}) * axis::Forward;
  EXPECT_LT(f2.y, 0.f);
  const Vec3 samples[] = {{10, 20, 30}, {-45, 170, -90}, {89, -179, 5}, {0, 0, 0}, {-10, 180, 0}};
  for (const Vec3& e : samples) {
    const Quat q = EulerToQuat(e);
    const Quat back = EulerToQuat(QuatToEuler(q));
    // Compares rotations, not angles, because different Euler triples can describe the same
    // rotation.
    EXPECT_LT(Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
  float v = 0, x = 0;
  // 300 steps of 1/60 s are five seconds, many times the smoothing time of 0.3.
  for (int i = 0; i < 300; ++i) {
    x = SmoothDamp(x, 10.f, v, 0.3f, std::numeric_limits<float>::infinity(), 1.f / 60.f);
    ASSERT_LE(x, 10.f);
  }
  EXPECT_NEAR(x, 10.f, 1e-3f);
  float v2 = 0;
  const float capped = SmoothDamp(0.f, 100.f, v2, 0.1f, 5.f, 0.1f);
  EXPECT_LE(capped, 0.5f + 1e-4f) << "max speed 5 over 0.1 s";
  float va = 0, a = 350.f;
  for (int i = 0; i < 300; ++i) a = SmoothDampAngle(a, 10.f, va, 0.2f, 1e9f, 1.f / 60.f);
  // DeltaAngle makes the check hold whether the angle ends near 10 or near 370.
  EXPECT_NEAR(DeltaAngle(a, 10.f), 0.f, 1e-2f) << "takes the short way round";
  EXPECT_EQ(SmoothDamp(1.f, 5.f, v2, 0.1f, 1.f, 0.f), 1.f) << "no time, no change";
}

TEST(MathTest, ZeroVectorsNeverMakeNaN) {
  EXPECT_EQ(SafeNormalize(Vec3(0.f)), Vec3(0.f));
  EXPECT_EQ(Angle(Vec3(0.f), axis::Up), 0.f);
  const Quat q = LookRotation(Vec3(0.f));
  EXPECT_FALSE(std::isnan(q.w));
  const Quat up = LookRotation(axis::Up);  // forward parallel to the up hint
  EXPECT_FALSE(std::isnan(up.w));
  EXPECT_NEAR(glm::length(up * axis::Forward - axis::Up), 0.f, 1e-4f);
  EXPECT_NEAR(SignedAngle(axis::Forward, axis::Right, axis::Up), 90.f, 1e-3f);
}

}  // namespace
}  // namespace eng
