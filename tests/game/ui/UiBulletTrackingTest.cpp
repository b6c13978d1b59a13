// The bullet camera's screen: it shows only in its own state, and its bars slide in on the
// real clock while the world stands still.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "game/ui/UiBulletTracking.h"
#include "game/ui/UiNavigator.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// The test sets the fields and injects before Initialize, then drives the screen through the
// navigator alone, so each show or hide is the screen's own answer to a state change.
TEST(UiBulletTrackingTest, ShowsInItsStateAndSlidesItsBarsInWithTimeStopped) {
  eng::test::TestWorld world;
  UiNavigator navigator;
  navigator.SetState(EUiState::Gameplay);
  eng::Container scope("Main");
  scope.BindInstance<IUiNavigator>(navigator);
  scope.Start();

  eng::GameObject* panel = world.Create("Bullet Tracking Screen");
  panel->SetActive(false);
  auto* screen = panel->AddComponent<UiBulletTracking>();
  screen->States = {EUiState::BulletTracking};
  auto* top = panel->CreateChild("Top")->AddComponent<eng::RectTransform>();
  auto* bottom = panel->CreateChild("Bottom")->AddComponent<eng::RectTransform>();
  screen->TopBar = top;
  screen->BottomBar = bottom;
  screen->BarHeight = 110.f;
  screen->SlideDuration = 0.25f;
  scope.InjectGameObject(*panel);
  screen->Initialize();
  EXPECT_FALSE(panel->IsActiveSelf());

  // Stopping the world before the screen opens means a bar that moves at all must be running on
  // unscaled time.
  eng::Time::SetTimeScale(0.f);
  navigator.SetState(EUiState::BulletTracking);
  ASSERT_TRUE(panel->IsActiveSelf());
  EXPECT_EQ(top->SizeDelta.y, 0.f) << "the bars start flat";
  world.Step(5);
  EXPECT_GT(top->SizeDelta.y, 0.f);
  EXPECT_LT(top->SizeDelta.y, 110.f);
  // These steps come on top of the five above, so the full quarter second has passed even though
  // the cast rounds the count down.
  world.Step(static_cast<int>(0.25f / world.Dt()));
  EXPECT_FLOAT_EQ(top->SizeDelta.y, 110.f);
  EXPECT_FLOAT_EQ(bottom->SizeDelta.y, 110.f);

  navigator.SetState(EUiState::Gameplay);
  EXPECT_FALSE(panel->IsActiveSelf());
  // The time scale is global, so it is put back for the tests that run after this one.
  eng::Time::SetTimeScale(1.f);
  scope.Dispose();
}

}  // namespace
}  // namespace game
