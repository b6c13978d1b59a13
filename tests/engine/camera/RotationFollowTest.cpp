// The rotation stage: a camera that copies its follow target's rotation, at once or damped.
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them, so a
// quarter turn gives 0.707, then 45 degrees, doubled to 90. abs is needed because q and -q are the
// same rotation, and min because rounding can push the dot just over 1, where acos returns NaN.
float AngleBetween(const Quat& a, const Quat& b) {
  return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
}

class RotationFollowTest : public test::WorldTest {
 protected:
  void SetUp() override {
    target = world.Create("Target")->GetTransform();
    target->SetPosition({1, 2, 3});
    cam = world.Create("Cam")->AddComponent<VirtualCamera>();
    cam->SetFollow(target);
    cam->SetBody(CameraBody::Framing);
    // With no distance, the framing body puts the camera at the target's own position.
    cam->CameraDistance = 0.f;
    cam->FollowRotation = true;
  }
  Transform* target = nullptr;
  VirtualCamera* cam = nullptr;
};

TEST_F(RotationFollowTest, ZeroDampingCopiesTheRotationAndSitsOnTheTarget) {
  cam->UpdateState(1.f / 60.f, 1.f);
  target->SetEulerAngles({10, 70, 0});
  const CameraState& s = cam->UpdateState(1.f / 60.f, 1.f);
  EXPECT_LT(AngleBetween(s.Rotation, target->GetRotation()), 0.1f);
  EXPECT_LT(glm::length(s.Position - target->GetPosition()), 1e-4f) << "distance 0 puts the camera on the target";
}

TEST_F(RotationFollowTest, DampingClosesTheGapOverAboutItsTime) {
  cam->RotationDamping = 0.3f;
  // Runs once before the target turns, so the camera has settled on the old rotation and the gap
  // starts at 90 degrees. Without it the first damped frame would have no earlier state to start
  // from.
  cam->UpdateState(1.f / 60.f, 1.f);
  target->SetEulerAngles({0, 90, 0});
  float previous = 90.f;
  float afterOneFrame = 0.f;
  for (int i = 0; i < 18; ++i) {  // 0.3 s
    const float gap = AngleBetween(cam->UpdateState(1.f / 60.f, 1.f).Rotation, target->GetRotation());
    if (i == 0) afterOneFrame = gap;
    EXPECT_LT(gap, previous) << "frame " << i << ": always closing";
    previous = gap;
  }
  // Of the 90 degrees less than 30 may be covered in the first frame, which rules out a camera
  // that snaps.
  EXPECT_GT(afterOneFrame, 60.f) << "one frame covers only a part of the turn";
  EXPECT_LT(previous, 2.f) << "within a couple of degrees after the damping time";
}

TEST_F(RotationFollowTest, TheLookAtTargetIsIgnoredWhileFollowingTheRotation) {
  Transform* elsewhere = world.Create("Elsewhere")->GetTransform();
  elsewhere->SetPosition({50, 2, 3});
  cam->SetBody(CameraBody::Own);
  cam->SetLookAt(elsewhere);
  target->SetEulerAngles({0, -30, 0});
  EXPECT_LT(AngleBetween(cam->UpdateState(1.f / 60.f, 1.f).Rotation, target->GetRotation()), 0.1f);
  cam->FollowRotation = false;
  const Vec3 forward = cam->UpdateState(1.f / 60.f, 1.f).Rotation * axis::Forward;
  // From the origin the direction to {50, 2, 3} has x = 50 / 50.13, about 0.997, so the bound
  // holds although the point is slightly off the axis.
  EXPECT_GT(forward.x, 0.99f) << "without the stage the look-at target turns it";
}

}  // namespace
}  // namespace eng
