/*
 * Checks how a drag becomes a rotation of the gun: first the pure arithmetic of RotateTarget, then
 * the whole rig. In the rig a drag passes from the fake keys through HeroGunInput to the drag
 * handler, which moves the target in the shared HeroGunState, and the rotor turns the pivot
 * towards that target. The camera's field of view and the sensitivity set how far a drag turns.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "game/config/CameraConfig.h"
#include "game/gameplay/HeroGunDragHandler.h"
#include "game/gameplay/HeroGunInput.h"
#include "game/gameplay/HeroGunInstaller.h"
#include "game/gameplay/HeroGunRotor.h"
#include "game/gameplay/HeroGunState.h"
#include "game/gameplay/HeroState.h"
#include "tests/game/gameplay/AimFakes.h"
#include "tests/game/input/InputFixture.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

TEST(AimLimitsTest, DragsTurnByTheFieldOfViewPerWidthAndStopAtTheLimits) {
  // Elevation counts upwards while pitch counts downwards, so these limits allow pitches from -30
  // to 20. A drag of 0.25 up at 60 degrees per width gives -15. A pitch of 350 is limited as -10
  // but returned in its own turn: dragged past the top it stops at -30 + 360 = 330.
  const eng::Vec2 elevation{-20.f, 30.f};  // 20 below the horizon to 30 above
  struct Case {
    const char* name;
    eng::Vec3 from;
    eng::Vec2 drag;
    float degreesPerWidth;
    eng::Vec3 to;
  } cases[] = {
      {"one reference width right at sensitivity 1 and 60 degrees", {0, 0, 0}, {1, 0}, 60, {0, 60, 0}},
      {"dragging up raises the aim (pitch goes negative)", {0, 0, 0}, {0, 0.25f}, 60, {-15, 0, 0}},
      {"zoomed in, the same drag turns less", {0, 0, 0}, {1, 0}, 10, {0, 10, 0}},
      {"past the yaw limit the excess goes", {0, 70, 0}, {1, 0}, 60, {0, 80, 0}},
      {"a drag back leaves the limit at once", {0, 80, 0}, {-0.1f, 0}, 60, {0, 74, 0}},
      {"past the highest elevation", {-25, 0, 0}, {0, 1}, 60, {-30, 0, 0}},
      {"past the lowest elevation", {15, 0, 0}, {0, -1}, 60, {20, 0, 0}},
      {"a pitch of 350 reads as -10 and stays unwrapped", {350, 0, 0}, {0, 0}, 60, {350, 0, 0}},
      {"350 dragged past the top stops at 330", {350, 0, 0}, {0, 1}, 60, {330, 0, 0}},
      {"roll is carried", {0, 0, 7}, {0.5f, 0}, 60, {0, 30, 7}},
  };
  for (const Case& c : cases) {
    const eng::Vec3 got = HeroGunDragHandler::RotateTarget(c.from, c.drag, c.degreesPerWidth, 0.f, 80.f, elevation);
    EXPECT_NEAR(got.x, c.to.x, 1e-3f) << c.name;
    EXPECT_NEAR(got.y, c.to.y, 1e-3f) << c.name;
    EXPECT_NEAR(got.z, c.to.z, 1e-3f) << c.name;
  }
  // The yaw limit is measured from the yaw the level started with, across the wrap.
  const eng::Vec3 wrapped = HeroGunDragHandler::RotateTarget({0, 350, 0}, {1, 0}, 60, 350.f, 30.f, elevation);
  // 350 + 60 = 410 is cut to 350 + 30 = 380, and the result is not folded back to 20.
  EXPECT_NEAR(wrapped.y, 380.f, 1e-3f);
}

// A gun rig on a pivot, wired as its object scope would wire it.
class HeroGunTest : public eng::test::WorldTest {
 protected:
  // The order counts: the scope is started before anything is injected from it, and the pivot is
  // turned before the first step, because the starting target and the centre of the yaw limit come
  // from its rotation.
  void SetUp() override {
    auto* main = world.Create("Main Camera");
    main->SetTag("MainCamera");
    mainCamera = main->AddComponent<eng::Camera>();
    // At sensitivity 1, a drag of one reference width now turns the aim by 60 degrees.
    mainCamera->SetFieldOfView(60.f);
    settings.AngleConstraints_X = 45.f;
    settings.AngleConstraints_Y = {-30.f, 30.f};
    camera.RotationSmoothTime = 0.05f;
    // With no bullets, the touch type would read as Normal and hide the None that the tests start
    // from.
    hero.BulletsCur.SetValue(5);
    gunInput = std::make_unique<HeroGunInput>(keys, &hero);
    scope.BindInstance(state);
    scope.BindInstance<IHeroGunInput>(*gunInput);
    scope.BindInstance<IRemoteConfig>(remote);
    scope.BindInstance(settings);
    scope.BindInstance(camera);
    scope.Start();
    gunInput->Initialize();
    pivot = world.Create("Gun Pivot");
    pivot->GetTransform()->SetEulerAngles({5.f, 90.f, 0.f});
    drag = pivot->AddComponent<HeroGunDragHandler>();
    rotor = pivot->AddComponent<HeroGunRotor>();
    scope.Inject(*drag);
    scope.Inject(*rotor);
    world.Step();
  }
  void TearDown() override { gunInput->Dispose(); }

  eng::Camera* mainCamera = nullptr;
  HeroGunInstaller settings;
  CameraConfig camera;
  FakeRemoteConfig remote;
  FakeInput keys;
  HeroState hero;
  HeroGunState state;
  // Built from keys and hero, so it stays declared below them and is destroyed before they are.
  std::unique_ptr<HeroGunInput> gunInput;
  eng::Container scope{"Hero gun test"};
  eng::GameObject* pivot = nullptr;
  HeroGunDragHandler* drag = nullptr;
  HeroGunRotor* rotor = nullptr;
};

TEST_F(HeroGunTest, AimingTurnsThePivotEvenWithTimeStopped) {
  EXPECT_NEAR(state.RotationTarget.y, 90.f, 1e-3f) << "the target starts at the pivot's own rotation";
  keys.Drag.Execute({0.25f, 0.f});
  EXPECT_NEAR(state.RotationTarget.y, 90.f, 1e-3f) << "no drag area owns the touch";
  keys.TouchType.SetValue(ETouchType::Normal);
  keys.Drag.Execute({0.25f, 0.f});
  EXPECT_NEAR(state.RotationTarget.y, 105.f, 1e-3f);
  keys.Drag.Execute({1.f, 0.f});
  // 105 + 60 = 165 is cut to 90 + 45 = 135.
  EXPECT_NEAR(state.RotationTarget.y, 135.f, 1e-3f) << "45 degrees from where the level started";

  eng::Time::SetTimeScale(0.f);
  // Sixty frames are ample for a smoothing time of 0.05 seconds to settle, provided the rotor
  // ignores the stopped time scale.
  world.Step(60);
  EXPECT_NEAR(pivot->GetTransform()->GetEulerAngles().y, 135.f, 0.05f) << "the rotor runs on real time";
  EXPECT_NEAR(pivot->GetTransform()->GetEulerAngles().x, 5.f, 0.05f);
  // The scale is global, so it is put back for whatever runs next.
  eng::Time::SetTimeScale(1.f);

  // Zoomed in, a drag turns less, and sensitivity scales it.
  mainCamera->SetFieldOfView(10.f);
  remote.SensitivityValue = 0.5f;
  keys.Drag.Execute({-1.f, 0.f});
  // One width left at 10 degrees and half sensitivity turns by 5, from 135 to 130.
  EXPECT_NEAR(state.RotationTarget.y, 130.f, 1e-3f);
}

TEST_F(HeroGunTest, AnEmptyMagazineReadsAsANormalTouch) {
  EXPECT_EQ(gunInput->CurTouchType().Value(), ETouchType::None);
  // Only the bullets change here; the keys still report None, so Normal comes from the empty
  // magazine alone. Drags are ignored under None, so this keeps the aim movable.
  hero.BulletsCur.SetValue(0);
  EXPECT_EQ(gunInput->CurTouchType().Value(), ETouchType::Normal);
  hero.BulletsCur.SetValue(5);
  keys.TouchType.SetValue(ETouchType::Zoom);
  // With bullets back, the keys' own type passes through unchanged.
  EXPECT_EQ(gunInput->CurTouchType().Value(), ETouchType::Zoom);
}

}  // namespace
}  // namespace game::test
