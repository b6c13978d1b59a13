/*
 * Feeds key presses, slider moves, reloads and level outcomes into a GameplayInput and checks what
 * it lets through. It turns them into the held-fire value, the shot event and the zoom value,
 * which the tests read or count directly. The second fixture adds an InputHandler that carries
 * those values on to a ZoomController, where IsZoom and Fov_t show the effect. Each test calls
 * Start or StartHandler itself, because flags and level settings are written before the object
 * that uses them is built.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/config/CameraConfig.h"
#include "game/config/FeatureFlags.h"
#include "game/config/LevelsConfig.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/InputHandler.h"
#include "game/gameplay/LevelState.h"
#include "game/gameplay/ZoomController.h"
#include "game/ui/UiNavigator.h"
#include "tests/game/gameplay/AimFakes.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

class GameplayInputTest : public eng::test::WorldTest {
 protected:
  void Start(bool scope3D = false) {
    flags.Scope3D = scope3D;
    // The services are raw pointers to members of this fixture. They are declared above input, so
    // they outlive it.
    input = std::make_unique<GameplayInput>(GameplayInput::Services{&hudController, &hudView, &scope, &hero, &level, &keys, &flags});
    input->Initialize();
    subs += input->OnFire().Subscribe([this](const eng::Unit&) { ++shots; });
  }
  // The subscription goes before the input whose event it listens to. The null check covers a test
  // that ends before Start.
  void TearDown() override {
    subs.Dispose();
    if (input) input->Dispose();
  }
  // Press and release within one frame. Shots are made at the release, so a tap adds one at most.
  void Tap() {
    keys.SetFire(true);
    keys.SetFire(false);
  }

  FakeInput keys;
  FakeGameplayView hudView;
  FakeGameplayController hudController{hudView};
  FakeScopeController scope;
  HeroState hero;
  LevelState level;
  FeatureFlags flags;
  std::unique_ptr<GameplayInput> input;
  eng::CompositeDisposable subs;
  int shots = 0;
};

// IsFire combines the held button with the reload, so it can change without any key event. OnFire
// goes off only at a release and looks at the reload as it stands at that moment.
TEST_F(GameplayInputTest, AShotLeavesOnTheReleaseWhileTheLevelRunsAndNoReloadDoes) {
  Start();
  keys.SetFire(true);
  EXPECT_EQ(shots, 0) << "touching the button does not fire";
  EXPECT_TRUE(input->IsFire().Value());
  keys.SetFire(false);
  EXPECT_EQ(shots, 1);
  EXPECT_FALSE(input->IsFire().Value());

  // A whole tap inside a reload: nothing.
  hero.IsReload.SetValue(true);
  Tap();
  EXPECT_EQ(shots, 1);
  // Pressed during the reload, released after it: the test is made at the release.
  keys.SetFire(true);
  EXPECT_FALSE(input->IsFire().Value()) << "held, but reloading";
  hero.IsReload.SetValue(false);
  EXPECT_TRUE(input->IsFire().Value()) << "the reload ended under the finger";
  keys.SetFire(false);
  EXPECT_EQ(shots, 2);
  // Pressed before a reload, released during it: no shot.
  keys.SetFire(true);
  hero.IsReload.SetValue(true);
  keys.SetFire(false);
  EXPECT_EQ(shots, 2);
}

// The outcome works in two places: it clears IsFire while the button is still down, and it refuses
// both the pending release and a fresh tap.
TEST_F(GameplayInputTest, NoFireOnceTheLevelHasAnOutcome) {
  Start();
  keys.SetFire(true);
  ASSERT_TRUE(input->IsFire().Value());
  level.State.SetValue(ELevelState::Win);
  EXPECT_FALSE(input->IsFire().Value()) << "drops at once when the level ends under the finger";
  keys.SetFire(false);
  Tap();
  EXPECT_EQ(shots, 0);
}

TEST_F(GameplayInputTest, ZoomInputFollowsTheSliderIsFrozenByTheOutcomeAndDropsOneSecondIntoAReload) {
  Start();
  hudView.Slider.SetValue(0.7f);
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.7f);
  scope.Handle.SetValue(0.2f);
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.7f) << "the 3D handle counts only with the 3D scope";

  hero.IsReload.SetValue(true);
  world.Step(30);  // half a second of game time
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.7f);
  // 62 frames in all, about 1.03 s of reload, just past the one second after which the zoom value
  // drops to 0.
  world.Step(32);
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.f);
  // The move is held back but not lost: when the reload ends, the value becomes the slider's
  // present 0.9 and not the 0.7 from before the drop.
  hudView.Slider.SetValue(0.9f);
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.f) << "blocked while the reload runs";
  hero.IsReload.SetValue(false);
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.9f) << "back at once when it ends";

  hudController.ResetZoomSlider();
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.f);
  hudView.Slider.SetValue(0.4f);
  level.State.SetValue(ELevelState::Fail);
  // Unlike the reload, an outcome does not force the value to 0; it stays at the 0.4 set just
  // before it.
  hudView.Slider.SetValue(0.8f);
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.4f) << "frozen at its last value";
}

TEST_F(GameplayInputTest, ReloadShorterThanASecondNeverTakesTheZoomDown) {
  Start();
  hudView.Slider.SetValue(0.6f);
  hero.IsReload.SetValue(true);
  world.Step(40);
  hero.IsReload.SetValue(false);
  // The reload ended after about 0.67 s. These frames carry the clock well past one second from
  // its start, when a drop left pending would show.
  world.Step(60);
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.6f);
}

// With the flag on the sources swap: the handle sets the value and the HUD slider's 0.9 is
// ignored.
TEST_F(GameplayInputTest, TheScopeHandleFeedsTheZoomWithThe3DScope) {
  Start(true);
  scope.Handle.SetValue(0.35f);
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.35f);
  hudView.Slider.SetValue(0.9f);
  EXPECT_FLOAT_EQ(input->VirtualZoomSlider().Value(), 0.35f);
}

class InputHandlerTest : public GameplayInputTest {
 protected:
  void StartHandler(bool m16) {
    // Slider values up to 0.2 mean no zoom, and the rest of the travel is spread over 0 to 1. A
    // slider at 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5.
    camera.NoZoomMaxSlider = 0.2f;
    camera.ZoomInDuration = camera.ZoomOutDuration = 0.f;
    zoom.Initialize();
    Start();
    settings.M16 = m16;
    handler = std::make_unique<InputHandler>(zoom, *input, &hudView, &settings, &keys);
    handler->Initialize();
  }
  // Takes things down in the reverse of the order they were built: the handler refers to both the
  // zoom and the input, so it goes first.
  void TearDown() override {
    if (handler) handler->Dispose();
    zoom.Dispose();
    GameplayInputTest::TearDown();
  }
  CameraConfig camera;
  FakeTimeController time;
  UiNavigator navigator;
  ZoomController zoom{&time, &navigator, camera};
  LevelSettings settings;
  std::unique_ptr<InputHandler> handler;
};

TEST_F(InputHandlerTest, ToggleWorksWhateverTheSliderSaysUntilTheSliderMovesAgain) {
  StartHandler(false);
  EXPECT_FALSE(zoom.IsZoom().Value());
  hudView.Toggle.Execute();
  EXPECT_TRUE(zoom.IsZoom().Value()) << "the slider is at 0, the toggle still raises the scope";
  // 0.1 is below the threshold of 0.2, so this move lowers the scope that the toggle raised.
  hudView.Slider.SetValue(0.1f);
  EXPECT_FALSE(zoom.IsZoom().Value()) << "the next slider change overrides the toggle";
  hudView.Slider.SetValue(0.6f);
  EXPECT_TRUE(zoom.IsZoom().Value());
  EXPECT_FLOAT_EQ(zoom.Fov_t(), 0.5f);
  hudView.Toggle.Execute();
  EXPECT_FALSE(zoom.IsZoom().Value());
  keys.SetFire(true);
  EXPECT_FALSE(zoom.IsZoom().Value()) << "holding fire raises nothing on a sniper level";
}

TEST_F(InputHandlerTest, TheScopesZoomOutButtonLowersTheRifleLikeTheHudsToggle) {
  StartHandler(false);
  hudView.Slider.SetValue(0.6f);
  ASSERT_TRUE(zoom.IsZoom().Value());
  keys.OnZoomOut().Execute();
  EXPECT_FALSE(zoom.IsZoom().Value());
}

// The slider stays at 0 throughout, so the button alone raises the rifle, and straight to the full
// Fov_t of 1. The release both lowers it and makes the shot.
TEST_F(InputHandlerTest, OnM16LevelsHoldingFireRaisesTheRifle) {
  StartHandler(true);
  keys.SetFire(true);
  EXPECT_TRUE(zoom.IsZoom().Value());
  EXPECT_FLOAT_EQ(zoom.Fov_t(), 1.f);
  keys.SetFire(false);
  EXPECT_FALSE(zoom.IsZoom().Value());
  EXPECT_FLOAT_EQ(zoom.Fov_t(), 0.f);
  EXPECT_EQ(shots, 1);
}

}  // namespace
}  // namespace game::test
