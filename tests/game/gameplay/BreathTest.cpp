/*
 * Checks the scope's sway and the held-breath ability by running a real BreathController against a
 * real ZoomController, with fakes for input, time, remote switches and weapon. A test first sets
 * the switches, level and weapon it needs, then calls Start, raises the scope and changes Fire by
 * hand. Run steps the world and ticks the controller after each frame, so tweens and delays
 * advance before the sway is computed. Results are read from the shaker's target, the breath
 * offset, the zoom's FOV addon and the slow-motion calls the fake clock recorded.
 */
#include <gtest/gtest.h>

#include "game/config/CameraConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/gameplay/BreathController.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/HeroGunInstaller.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/ZoomController.h"
#include "game/profile/GameProfile.h"
#include "game/ui/UiNavigator.h"
#include "tests/game/gameplay/AimFakes.h"
#include "tests/game/input/InputFixture.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

struct FakeGameplayInput : IGameplayInput {
  eng::ReactiveProperty<float> Zoom{0.f};
  eng::ReactiveProperty<bool> Fire{false};
  eng::ReactiveCommand<> Shot;
  const eng::IReadOnlyReactiveProperty<float>& VirtualZoomSlider() const override { return Zoom; }
  const eng::IReadOnlyReactiveProperty<bool>& IsFire() const override { return Fire; }
  const eng::IObservable<eng::Unit>& OnFire() const override { return Shot; }
};

class BreathTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    BreathConfig profile;
    profile.Amplitude = 2.f;
    profile.Deviation180 = 0.f;  // every target straight across from the last
    profile.DurationMul = 0.5f;
    camera.BreathConfigs.push_back(profile);
    camera.BreathScaleDuration = 0.4f;
    camera.BreathCameraFovOffset = 2.f;
    camera.HoldBreathAbilityDelay = 0.3f;
    gun.ZoomedFov = 10.f;
    // Level 3 lies past the first level, where the sway stays off; the test of that rule sets its
    // own number.
    profileData.LevelNumber.SetValue(3);
    zoom.Initialize();
    zoom.SetFovRange(60.f, 20.f, 5.f);
  }
  // Kept apart from SetUp so that a test can change the remote switches, level or weapon before
  // the controller is built and initialized.
  void Start() {
    breath = std::make_unique<BreathController>(
        BreathController::Services{&zoom, &remote, &camera, &gun, &time, &input, &level, &hero, &profileData, &weapon});
    breath->Initialize();
  }
  void TearDown() override {
    // The breath goes before the zoom because its disposal still writes to the zoom's FOV addon.
    if (breath) breath->Dispose();
    zoom.Dispose();
  }
  // Frames of the running game with the breath ticked after each, as the scope ticks it.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses none:
    // at 60 frames a second 0.05 s is 3 frames.
    const int frames = static_cast<int>(seconds / world.Dt() + 0.5f);
    for (int i = 0; i < frames; ++i) {
      world.Step();
      breath->Tick();
    }
  }
  float TargetSize() const { return glm::length(breath->GetShaker().Target()); }

  CameraConfig camera;  // zero zoom durations: the scope is up a frame after the request
  FakeTimeController time;
  UiNavigator navigator;
  ZoomController zoom{&time, &navigator, camera};
  FakeRemoteConfig remote;
  HeroGunInstaller gun;
  FakeGameplayInput input;
  LevelSettings level;
  HeroState hero;
  GameProfile profileData;
  FakeWeapon weapon;
  // Declared last, so it is destroyed first, while the members whose addresses it was given still
  // exist.
  std::unique_ptr<BreathController> breath;
};

TEST_F(BreathTest, SwayReachesTheStabilityShareOfTheAmplitudeOnlyWhileFireIsHeld) {
  // The expected values follow s / (s + 1): 3 gives 3/4 and 9 gives 9/10, so the share grows with
  // the stat but stays under 1.
  for (auto [s, f] : {std::pair{1.f, 0.5f}, {3.f, 0.75f}, {0.f, 0.f}, {9.f, 0.9f}})
    EXPECT_FLOAT_EQ(BreathController::StabilityFactor(s), f) << s;

  weapon.Stability = 1.f;
  Start();
  zoom.SetIsZoom(true);
  Run(0.5f);
  EXPECT_FLOAT_EQ(TargetSize(), 0.f) << "scope up, fire not held: the view rests at the centre";
  EXPECT_EQ(breath->Breath(), eng::Vec3(0.f));
  input.Fire.SetValue(true);  // without breath slow motion, taken at the next glide
  Run(0.05f);
  // Amplitude 2 times the factor 0.5 of stability 1.
  EXPECT_NEAR(TargetSize(), 1.f, 1e-4f);
  Run(0.5f);
  // Mid-glide the output is the offset scaled by the raise and the narrowest view / 200.
  EXPECT_NEAR(glm::length(breath->Breath() - breath->GetShaker().Current * (10.f / 200.f)), 0.f, 1e-6f);
  EXPECT_GT(glm::length(breath->Breath()), 0.f);

  weapon.Stability = 3.f;
  Run(2.f);  // a few glides of sqrt(2) x 0.5 s each
  // Amplitude 2 times the factor 0.75 of stability 3, read while running without a new Start.
  EXPECT_NEAR(TargetSize(), 1.5f, 1e-4f);

  input.Fire.SetValue(false);
  Run(3.f);
  EXPECT_FLOAT_EQ(TargetSize(), 0.f);
  EXPECT_NEAR(glm::length(breath->Breath()), 0.f, 1e-6f) << "released: it glides home and stays";

  // The scope coming down stops it at once.
  input.Fire.SetValue(true);
  Run(1.f);
  zoom.SetIsZoom(false);
  Run(0.05f);
  EXPECT_EQ(breath->GetShaker().Current, eng::Vec3(0.f));
  EXPECT_EQ(breath->Breath(), eng::Vec3(0.f));
}

TEST_F(BreathTest, ReloadEndStopsTheSwayUntilTheNextRaiseOrFireChange) {
  Start();
  zoom.SetIsZoom(true);
  input.Fire.SetValue(true);
  Run(1.f);
  // Both edges come with no frame between them, so the stop has to happen inside the property
  // change itself.
  hero.IsReload.SetValue(true);
  hero.IsReload.SetValue(false);
  EXPECT_FALSE(breath->GetShaker().IsShaking());
  // Fire is still held and the scope still up, yet neither changes during this second, so nothing
  // restarts the sway.
  Run(1.f);
  EXPECT_EQ(breath->Breath(), eng::Vec3(0.f));
}

TEST_F(BreathTest, NoSwayOnTheFirstLevelOrOnM16Levels) {
  for (bool m16 : {false, true}) {
    // The M16 pass uses level 5, so the M16 flag alone has to keep the sway off there.
    profileData.LevelNumber.SetValue(m16 ? 5 : 1);
    level.M16 = m16;
    // Switched on so that the empty slow-motion list below proves the level rule and not merely a
    // disabled feature.
    remote.BreathSlowMoOn = true;
    Start();
    zoom.SetIsZoom(true);
    input.Fire.SetValue(true);
    Run(1.f);
    EXPECT_EQ(breath->Breath(), eng::Vec3(0.f)) << (m16 ? "M16" : "level 1");
    EXPECT_TRUE(time.BreathSloMo.empty());
    EXPECT_FLOAT_EQ(zoom.FovAddon().Value(), 0.f);
    // Both inputs go back down so that the next pass raises the scope and presses fire as real
    // changes.
    input.Fire.SetValue(false);
    zoom.SetIsZoom(false);
    breath->Dispose();
  }
}

TEST_F(BreathTest, HoldingBreathSlowsTimeAtOnceAndNarrowsTheViewAfterTheDelay) {
  remote.BreathSlowMoOn = true;
  Start();
  int completed = 0;
  auto sub = breath->SlomoAbilityCompleted().Subscribe([&](const eng::Unit&) { ++completed; });
  zoom.SetIsZoom(true);
  Run(0.1f);
  const float fov = zoom.Fov().Value();

  input.Fire.SetValue(true);
  // No frame has run since the press, so this and the sway check rely on the handler running
  // inside SetValue.
  EXPECT_EQ(time.BreathSloMo, (std::vector<bool>{true})) << "slow motion starts with the press";
  EXPECT_NEAR(TargetSize(), 1.f, 1e-4f) << "and the sway restarts at once";
  Run(0.25f);
  EXPECT_FLOAT_EQ(zoom.FovAddon().Value(), 0.f) << "the narrowing waits for the delay";
  Run(0.25f);  // 0.3 s delay passed, 0.2 s into the 0.4 s narrowing
  EXPECT_LT(zoom.FovAddon().Value(), 0.f);
  EXPECT_GT(zoom.FovAddon().Value(), -2.f);
  EXPECT_EQ(completed, 0);
  // 0.8 s after the press, past the 0.3 s delay plus the 0.4 s narrowing, so the addon rests at
  // its full -2.
  Run(0.3f);
  EXPECT_FLOAT_EQ(zoom.FovAddon().Value(), -2.f);
  EXPECT_FLOAT_EQ(zoom.Fov().Value(), fov - 2.f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(breath->IsAbilityUp());

  input.Fire.SetValue(false);
  EXPECT_EQ(time.BreathSloMo, (std::vector<bool>{true, false}));
  Run(0.5f);
  EXPECT_FLOAT_EQ(zoom.FovAddon().Value(), 0.f);
  EXPECT_EQ(completed, 1);

  // Released before the delay ran out: the late call finds the button up and does nothing.
  input.Fire.SetValue(true);
  Run(0.1f);
  input.Fire.SetValue(false);
  // Carries the clock to 0.6 s after the press, well past the 0.3 s at which the delayed call
  // falls due.
  Run(0.5f);
  EXPECT_FLOAT_EQ(zoom.FovAddon().Value(), 0.f);
  EXPECT_FALSE(breath->IsAbilityUp());
}

TEST_F(BreathTest, WithoutBreathSlowMotionHoldingFireOnlySways) {
  Start();
  zoom.SetIsZoom(true);
  input.Fire.SetValue(true);
  Run(1.f);
  EXPECT_TRUE(time.BreathSloMo.empty());
  EXPECT_FLOAT_EQ(zoom.FovAddon().Value(), 0.f);
  EXPECT_GT(TargetSize(), 0.f);
}

TEST_F(BreathTest, DisposalTakesBackTheNarrowingAndTheSlowMotion) {
  remote.BreathSlowMoOn = true;
  Start();
  zoom.SetIsZoom(true);
  input.Fire.SetValue(true);
  Run(0.5f);  // mid-narrowing
  ASSERT_LT(zoom.FovAddon().Value(), 0.f);
  breath->Dispose();
  EXPECT_FLOAT_EQ(zoom.FovAddon().Value(), 0.f) << "the main-scope zoom outlives the level";
  EXPECT_GE(time.BreathResets, 1);
  // Longer than the 0.2 s the narrowing still had to go, so a surviving tween would show in the
  // addon.
  Run(1.f);
  EXPECT_FLOAT_EQ(zoom.FovAddon().Value(), 0.f) << "no tween left running";
  // Dropped here so that TearDown does not dispose it again.
  breath.reset();
}

}  // namespace
}  // namespace game::test
