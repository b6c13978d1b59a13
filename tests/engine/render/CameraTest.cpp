/*
 * Checks the camera's conversions between pixels, rays and world points, and which camera counts
 * as the main one. The parameterised test sends pixels out as rays and brings points on them back
 * to the screen for several poses, fields of view and viewports. The plain tests pin down what a
 * round trip cannot show, such as a sign or scale that is wrong in both directions: where the
 * centre, top and right of the screen look, the sign of depth, and the size of a distant figure in
 * pixels.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// One camera setup for the round trip. The viewport is in fractions of the screen, and name also
// becomes part of the test's name.
struct CameraCase {
  const char* name;
  Vec3 position;
  Vec3 euler;
  float fov;
  Rect viewport;
};

const CameraCase kCameras[] = {
    {"level", {0, 1.7f, 0}, {0, 0, 0}, 60.f, {0, 0, 1, 1}},
    {"turned and pitched", {10, 5, -3}, {20, 135, 0}, 45.f, {0, 0, 1, 1}},
    {"scope, rolled", {-4, 2, 8}, {-3, -60, 10}, 5.f, {0, 0, 1, 1}},
    {"picture in picture", {0, 3, 0}, {10, 30, 0}, 30.f, {0.6f, 0.55f, 0.35f, 0.4f}},
};

class CameraConversions : public RenderTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraConversions, ScreenPointsAndWorldPointsRoundTrip) {
  const CameraCase& c = GetParam();
  Camera* cam = AddCamera(c.position, c.euler, c.fov);
  cam->SetViewport(c.viewport);
  const Rect px = cam->PixelRect();
  for (const Vec2 f : {Vec2(0.5f), Vec2(0.1f, 0.2f), Vec2(0.9f, 0.75f), Vec2(0.f, 1.f)}) {
    // Turns a fraction of the viewport into a screen pixel. On a 1280 by 720 screen the picture in
    // picture starts at (768, 396) and is 448 by 288, so its middle is (992, 540).
    const Vec2 pixel{px.X + f.x * px.Width, px.Y + f.y * px.Height};
    const Ray ray = cam->ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.Direction), 1.f, 1e-5f);
    // Distances along the ray, not depths: away from the centre, back.z is smaller than d.
    for (const float d : {2.f, 40.f, 150.f}) {
      const Vec3 world = ray.GetPoint(d);
      const Vec3 back = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, pixel.x, 0.05f) << c.name << " at " << d << " m";
      EXPECT_NEAR(back.y, pixel.y, 0.05f) << c.name << " at " << d << " m";
      EXPECT_GT(back.z, 0.f);
      // ScreenToWorldPoint takes the depth along forward and lands back on the ray.
      const Vec3 again = cam->ScreenToWorldPoint(back);
      // The allowance grows with distance, from 3 mm at 2 m to about 15 cm at 150 m, as a tiny
      // error in angle moves a far point further.
      EXPECT_LT(glm::distance(again, world), 1e-3f * d + 1e-3f) << c.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraConversions, ::testing::ValuesIn(kCameras),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "scope, rolled" becomes "scope__rolled". Two names that differ only
                           // in punctuation would clash.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(RenderTest, CentreRayRunsAlongTheCameraForward) {
  Camera* cam = AddCamera({1, 2, 3}, {15, 70, 0}, 40.f);
  const Vec3 forward = cam->GetTransform()->Forward();
  const Ray centre = cam->ScreenPointToRay({640.f, 360.f});
  EXPECT_GT(glm::dot(centre.Direction, forward), 0.99999f);
  const Ray vp = cam->ViewportPointToRay({0.5f, 0.5f});
  EXPECT_GT(glm::dot(vp.Direction, forward), 0.99999f);
  // The top of the screen looks up by half the vertical field of view.
  const Ray top = cam->ViewportPointToRay({0.5f, 1.f});
  EXPECT_NEAR(Angle(top.Direction, forward), 20.f, 0.01f);
  EXPECT_GT(glm::dot(top.Direction, cam->GetTransform()->Up()), 0.f);
  // Right of the screen is the camera's right.
  const Ray right = cam->ViewportPointToRay({1.f, 0.5f});
  EXPECT_GT(glm::dot(right.Direction, cam->GetTransform()->Right()), 0.f);
}

TEST_F(RenderTest, PointsBehindTheCameraHaveNegativeDepth) {
  // An unrotated camera looks along +z, so z = -10 lies behind it and z = 25 is a depth of 25.
  Camera* cam = AddCamera({0, 0, 0});
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0.f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 25}).z, 25.f, 1e-4f);
}

TEST_F(RenderTest, SoldierAt150MetresThroughFiveDegreesIsTallEnough) {
  // The numbers the sniper's scope depends on: 1.8 m at 150 m through 5 degrees at 720 p.
  Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0}, 5.f);
  const float feet = cam->WorldToScreenPoint({0, -0.9f, 150.f}).y;
  const float head = cam->WorldToScreenPoint({0, 0.9f, 150.f}).y;
  EXPECT_GE(head - feet, 40.f);
  // At 150 m the 720 rows cover 2 · 150 · tan(2.5°), about 13.1 m, so 1.8 m takes up about 99
  // pixels, well over the 40 asked for above.
  EXPECT_NEAR(head - feet, 720.f * 1.8f / (2.f * 150.f * std::tan(2.5f * kDeg2Rad)), 0.5f);
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedOne) {
  Camera* a = AddCamera({0, 0, 0});
  a->SetDepth(-1.f);
  Camera* b = AddCamera({0, 0, 0});
  EXPECT_EQ(Camera::Main(), a);
  b->GetGameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), b);
  // The tag counts only while its camera is enabled, so the choice falls back to the untagged one.
  b->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), a);
}

}  // namespace
}  // namespace eng::test
