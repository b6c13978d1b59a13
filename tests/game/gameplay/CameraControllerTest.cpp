/*
 * Runs a CameraController in a test world together with a ZoomController and a UiNavigator, while
 * the breath comes from a value the test sets. The fixture builds a rig of four virtual cameras
 * and gives the same camera pointers to the controller and to its own lists, so results are read
 * straight off the cameras. Input goes in through the navigator's state, the zoom and the breath
 * value; it comes back as camera priorities and local transforms, the latter after the world has
 * stepped. Services have to be bound before the controller is injected, and it is injected before
 * its object is switched on.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/di/Container.h"
#include "game/config/CameraConfig.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/IBreathController.h"
#include "game/gameplay/ZoomController.h"
#include "game/ui/UiNavigator.h"
#include "tests/game/gameplay/AimFakes.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

// Returns the same sway each frame until a test writes Value, so the expected pivot rotation can
// be computed exactly.
struct FixedBreath : IBreathController {
  eng::Vec3 Value{0.f};
  eng::Subject<eng::Unit> Completed;
  eng::Vec3 Breath() const override { return Value; }
  const eng::IObservable<eng::Unit>& SlomoAbilityCompleted() const override { return Completed; }
};

class CameraControllerTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    config.ZoomInDuration = 0.f;
    zoom.Initialize();
    rig = world.Create("Rig");
    for (ECamera type : {ECamera::Start, ECamera::Gameplay, ECamera::Finish, ECamera::BulletTracker}) {
      auto* cam = rig->CreateChild("Camera " + std::to_string(static_cast<int>(type)))->AddComponent<eng::VirtualCamera>();
      cams[type] = cam;
      // The order of this list is the order in which Priorities() reports: start, gameplay,
      // finish, bullet tracker.
      cameras.push_back({type, cam});
    }
    pivot = rig->CreateChild("Breath Pivot")->GetTransform();
    // The rest pose is deliberately not zero: with a yaw of 30 degrees, a sway that replaced the
    // base rotation would differ from one composed onto it.
    pivot->SetLocalEulerAngles({0.f, 30.f, 0.f});
    normal = pivot->GetGameObject()->CreateChild("Normal")->GetTransform();
    zoomed = pivot->GetGameObject()->CreateChild("Zoomed")->GetTransform();
    // The markers differ in z (-1 and 1) and in roll (0 and 20), so the camera's local z and roll
    // tell which marker it sits on.
    normal->SetLocalPosition({0.f, 0.f, -1.f});
    zoomed->SetLocalPosition({0.f, 0.f, 1.f});
    zoomed->SetLocalEulerAngles({0.f, 0.f, 20.f});
    // The camera and both markers share the pivot as parent, so their local positions can be
    // compared directly.
    cams[ECamera::Gameplay]->GetTransform()->SetParent(pivot);

    scope.BindInstance<IZoomController>(zoom);
    scope.BindInstance<IUiNavigator>(navigator);
    scope.BindInstance<IBreathController>(breath);
    scope.Start();
    auto* obj = rig->CreateChild("Controller");
    obj->SetActive(false);  // fields first, then creation
    controller = obj->AddComponent<CameraController>();
    controller->Cameras = cameras;
    controller->GameplayCamBreathPivot = pivot;
    controller->GameplayCameraNormalPos = normal;
    controller->GameplayCameraZoomedPos = zoomed;
    // Injected while the object is still inactive, so the services are in place by the time
    // activation wakes the component.
    scope.Inject(*controller);
    obj->SetActive(true);
    world.Step();
  }
  void TearDown() override { zoom.Dispose(); }
  std::vector<int> Priorities() {
    std::vector<int> out;
    for (const CameraData& c : cameras) out.push_back(c.Camera.Get()->GetPriority());
    return out;
  }

  CameraConfig config;
  FakeTimeController time;
  UiNavigator navigator;
  ZoomController zoom{&time, &navigator, config};
  FixedBreath breath;
  // Declared after the instances bound into it, so it is destroyed before them.
  eng::Container scope{"Camera test"};
  eng::GameObject* rig = nullptr;
  std::map<ECamera, eng::VirtualCamera*> cams;
  std::vector<CameraData> cameras;
  eng::Transform *pivot = nullptr, *normal = nullptr, *zoomed = nullptr;
  CameraController* controller = nullptr;
};

// The rows run in order on one controller and depend on each other: Pause and Arsenal select no
// camera of their own and keep the type left by the row above. Moving a row changes what those two
// should expect.
TEST_F(CameraControllerTest, TheScreenStatePicksTheLeadingCamera) {
  EXPECT_EQ(controller->GameplayCamera(), cams[ECamera::Gameplay]);
  struct Case {
    EUiState state;
    ECamera camera;
    std::vector<int> priorities;  // start, gameplay, finish, bullet tracker
  } cases[] = {
      {EUiState::Map, ECamera::Start, {100, 50, 50, 50}},
      {EUiState::Gameplay, ECamera::Gameplay, {50, 100, 50, 50}},
      {EUiState::Pause, ECamera::Gameplay, {50, 100, 50, 50}},  // keeps whatever was active
      {EUiState::Win, ECamera::Finish, {50, 50, 100, 50}},
      {EUiState::Menu, ECamera::Finish, {50, 50, 100, 50}},
      {EUiState::Fail, ECamera::Finish, {50, 50, 100, 50}},
      {EUiState::BulletTracking, ECamera::BulletTracker, {50, 50, 50, 100}},
      {EUiState::Arsenal, ECamera::BulletTracker, {50, 50, 50, 100}},
  };
  for (const Case& c : cases) {
    navigator.SetState(c.state);
    EXPECT_EQ(controller->CurrentType(), c.camera) << static_cast<int>(c.state);
    EXPECT_EQ(Priorities(), c.priorities) << static_cast<int>(c.state);
  }
}

TEST_F(CameraControllerTest, AnOutsideCameraLeadsUntilTheNextTypeChange) {
  navigator.SetState(EUiState::Gameplay);
  auto* outside = world.Create("Heli End Camera")->AddComponent<eng::VirtualCamera>();
  // The outside camera takes 100 and all four rig cameras drop to 50, including the gameplay
  // camera that led until now.
  controller->ActivateCamera(outside);
  EXPECT_EQ(outside->GetPriority(), 100);
  EXPECT_EQ(Priorities(), (std::vector<int>{50, 50, 50, 50}));
  navigator.SetState(EUiState::Pause);  // no type change
  EXPECT_EQ(outside->GetPriority(), 100);
  navigator.SetState(EUiState::Win);
  EXPECT_EQ(outside->GetPriority(), 50);
  EXPECT_EQ(Priorities(), (std::vector<int>{50, 50, 100, 50}));
}

TEST_F(CameraControllerTest, TheGameplayCameraRidesBetweenItsMarkersAndTheSwayNeverDrifts) {
  eng::Transform* gameplay = cams[ECamera::Gameplay]->GetTransform();
  world.Step();
  EXPECT_NEAR(gameplay->GetLocalPosition().z, -1.f, 1e-5f);
  zoom.SetFovRange(60.f, 20.f, 5.f);
  zoom.SetIsZoom(true);  // zero duration: up on the next tween pass
  // Two frames, so the result holds whether the tween pass or the camera update comes first within
  // a frame.
  world.Step(2);
  ASSERT_FLOAT_EQ(zoom.Zoom_t(), 1.f);
  EXPECT_NEAR(gameplay->GetLocalPosition().z, 1.f, 1e-5f);
  EXPECT_NEAR(gameplay->GetLocalEulerAngles().z, 20.f, 1e-3f);

  const eng::Quat base = eng::EulerToQuat({0.f, 30.f, 0.f});
  breath.Value = {1.f, 2.f, 0.f};
  // Were each frame's sway multiplied onto the pivot's current rotation, thirty frames of (1, 2,
  // 0) would turn it by tens of degrees; the expected pose has it applied once.
  world.Step(30);  // thirty frames of the same sway
  const eng::Quat expected = base * eng::EulerToQuat(breath.Value);
  EXPECT_LT(eng::Angle(pivot->GetLocalRotation(), expected), 1e-2f) << "one sway on the base, not thirty";
  // With no sway the pivot is back at its yaw of 30, which shows that the base rotation is kept
  // apart from the swayed one.
  breath.Value = eng::Vec3(0.f);
  world.Step();
  EXPECT_LT(eng::Angle(pivot->GetLocalRotation(), base), 1e-2f);
}

}  // namespace
}  // namespace game::test
