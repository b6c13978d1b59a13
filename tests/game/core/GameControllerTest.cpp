/*
 * Drives a real GameController against in-memory fakes and checks the money paid, the level number
 * reached, the interstitials asked for and the screen shown. WinSreen_OnNext reaches FakeGcLevel,
 * which moves the number in the shared GameProfile and then has FakeScenes fire aboutToLoad
 * synchronously, so a whole level change is over when the call returns. Only the arsenal exit
 * waits, until the test runs the callback FakeLoading has stored.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/config/BalanceConfig.h"
#include "game/core/GameController.h"
#include "game/core/IScenesManager.h"
#include "game/core/IVeil.h"
#include "game/economy/IGcLevel.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"
#include "game/services/IAdsManager.h"
#include "game/ui/UiNavigator.h"

namespace game {
namespace {

// The level change as GcLevel does it, reduced to what the flow needs: the number moves,
// then the next level's load is announced.
struct FakeScenes : IScenesManager {
  eng::ReactiveCommand<eng::Unit> aboutToLoad;
  eng::Stream<bool> OnLevelLoaded() const override { return {}; }
  bool IsLevelLoaded() const override { return true; }
  eng::ReactiveCommand<eng::Unit>& OnLevelSceneIsAboutToLoad() override { return aboutToLoad; }
  eng::AsyncOperationPtr MainAO() const override { return nullptr; }
  eng::AsyncOperationPtr LevelAO() const override { return nullptr; }
  void LoadMainScene() override {}
  void UnloadLoadingScene() override {}
  void LoadLevel(bool) override { aboutToLoad.Execute(); }
  void UnloadLevel() override {}
  std::string GetLevelSceneName() const override { return "Level"; }
  int GetLevelSceneIndex() const override { return 0; }
};

// Holds plain pointers to the fixture's profile and scenes; SetUp must fill both before the first
// level change.
struct FakeGcLevel : IGcLevelVeil {
  GameProfile* profile;
  FakeScenes* scenes;
  int count = 20;
  eng::ReactiveCommand<eng::Unit> restart;
  eng::ReactiveCommand<eng::Unit>& OnRestart() override { return restart; }
  // Level 21 gives (21 - 1) % 20 = 0, the first entry. Numbers must be 1 or above, since 0 would
  // give -1.
  int LevelSceneIndex() const override { return (profile->LevelNumber.Value() - 1) % count; }
  void GoToLevel(int n) override {
    // The number has to move before the load is announced: whoever listens to aboutToLoad reads it
    // to learn which level is coming.
    profile->LevelNumber.SetValue(n);
    scenes->LoadLevel(true);
  }
  void GoToLevelDelta(int d) override { GoToLevel(profile->LevelNumber.Value() + d); }
  void RestartLevel() override {
    restart.Execute();
    GoToLevel(profile->LevelNumber.Value());
  }
  void GoToLevelDeltaInstant(int d) override { GoToLevelDelta(d); }
};

struct FakeAds : IAdsManager {
  int asked = 0;
  void TryShowInter() override { ++asked; }
};

struct FakeLoading : IUiLoading {
  std::function<void()> pending;
  // Keeps only the latest callback and runs nothing itself, so a test can look at the state before
  // the loading ends.
  void SetFakeLoading(std::function<void()> done) override { pending = std::move(done); }
};

class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    balance.LevelRewards.resize(20);
    // Level n pays 100 * n, from 100 for level 1 up to 2000 for level 20, so a reward taken from
    // the wrong level shows in the sum.
    for (int i = 0; i < 20; ++i) balance.LevelRewards[i] = 100 * (i + 1);
    balance.HeadshotBonus = 50;
    level.profile = &profile;
    level.scenes = &scenes;
    proxy.SetLevelState(&state);
    controller.Wire({&level, &proxy, &profile, &nav, &scenes, &ads, &balance, &loading});
  }
  GameProfile profile;
  BalanceConfig balance;
  FakeScenes scenes;
  FakeGcLevel level;
  FakeAds ads;
  FakeLoading loading;
  UiNavigator nav;
  LevelProxy proxy;
  LevelState state;
  // Declared last and so destroyed first, while everything handed to Wire still exists.
  GameController controller;
};

// Level 3 pays 300 and three headshots at 50 each add 150, so 450 in all. Paying after the number
// moved would give 400 + 150 = 550.
TEST_F(GameControllerTest, WinPaysRewardPlusHeadshotsOfTheLevelWon) {
  profile.LevelNumber.SetValue(3);
  state.HeadshotsCount = 3;
  EXPECT_EQ(controller.GetLevelReward(), 300);
  EXPECT_EQ(controller.GetHeadshotsBonus(), 150);
  controller.WinSreen_OnNext();
  EXPECT_EQ(profile.Money.Value(), 450) << "the reward of the level won, taken before the number moves";
  EXPECT_EQ(profile.LevelNumber.Value(), 4);
  proxy.SetLevelState(nullptr);
  EXPECT_EQ(controller.GetHeadshotsBonus(), 0) << "no level state: no bonus";
  // Level 21 folds onto the first reward.
  profile.LevelNumber.SetValue(21);
  EXPECT_EQ(controller.GetLevelReward(), 100);
  controller.UpgradesScreen_OnExit();
  EXPECT_EQ(profile.Money.Value(), 450) << "leaving the upgrades screen pays nothing";
}

TEST_F(GameControllerTest, InterstitialsWaitForLevelElevenAndComeOnce) {
  // Each win leaves one request waiting, because levels 8, 9 and 10 are still below the threshold.
  profile.LevelNumber.SetValue(7);
  for (int i = 0; i < 3; ++i) controller.WinSreen_OnNext();  // loads 8, 9, 10
  EXPECT_EQ(ads.asked, 0);
  controller.WinSreen_OnNext();  // level 11 starts loading: every pending request asks now
  // The three requests left waiting plus the one this win added.
  EXPECT_EQ(ads.asked, 4);
  controller.WinSreen_OnNext();  // level 12: only the newest request, once
  EXPECT_EQ(ads.asked, 5);
  // A load with no win before it adds no request, so a count above 5 would mean an old one was
  // answered twice.
  scenes.LoadLevel(true);
  EXPECT_EQ(ads.asked, 5) << "answered requests are gone";
  EXPECT_EQ(controller.PendingAdRequests(), 0u) << "and not kept";
  // Runs from level 12 to 62, one ad for each win: 5 + 50 = 55.
  for (int i = 0; i < 50; ++i) controller.WinSreen_OnNext();
  EXPECT_EQ(ads.asked, 55);
  EXPECT_EQ(controller.PendingAdRequests(), 0u) << "50 won levels keep nothing";
  // Disposing the controller drops requests still waiting.
  profile.LevelNumber.SetValue(1);
  // Loads level 2, too early for an ad, so this request is still waiting when Dispose runs.
  controller.WinSreen_OnNext();
  controller.Dispose();
  // Level 15 is past the threshold, so a request that outlived Dispose would be asked by the next
  // load.
  profile.LevelNumber.SetValue(15);
  scenes.LoadLevel(true);
  EXPECT_EQ(ads.asked, 55);
}

TEST_F(GameControllerTest, ArsenalExitGoesToTheBriefingAfterTheFakeLoading) {
  nav.SetState(EUiState::Arsenal);
  controller.Arsenal_OnExit();
  EXPECT_EQ(nav.State().Value(), EUiState::Arsenal) << "waits for the loading bar";
  ASSERT_TRUE(loading.pending);
  loading.pending();
  EXPECT_EQ(nav.State().Value(), EUiState::Menu);
}

}  // namespace
}  // namespace game
