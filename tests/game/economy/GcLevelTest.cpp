/*
 * Pins how a stored level number becomes a loaded scene and in which order a level change does its
 * work. The fixture sets a real GcLevelVeil among fakes that write to one shared log, so a test
 * can compare whole sequences of veil, unload, save and load. Starting the scope already loads the
 * stored level, so the log is not empty when a test begins its own change. The last test reads
 * rewards by folded index.
 */
#include <gtest/gtest.h>

#include "game/economy/GcLevelVeil.h"
#include "tests/game/economy/EconomyFakes.h"

namespace game::test {
namespace {

class GcLevelTest : public ::testing::Test {
 protected:
  GcLevelTest() : profile(&log), scenes(log, profile, levels) {}

  // The number has to be in the profile before scope.Start(), which loads the stored level at
  // once.
  GcLevelVeil& Start(int levelNumber) {
    profile.Profile().LevelNumber.SetValue(levelNumber);
    scope.Install([this](eng::Container& c) {
      c.BindInstance<IGameProfileManager>(profile);
      c.BindInstance<IScenesManager>(scenes);
      c.BindInstance<IVeil>(veil);
      c.BindInstance(levels);
      c.Bind<GcLevelVeil>().As<IGcLevel, IGcLevelVeil>();
    });
    scope.Start();
    return *static_cast<GcLevelVeil*>(scope.Resolve<IGcLevelVeil>());
  }

  // Declaration order matters: profile, scenes and veil are built from log, and scenes also takes
  // profile and levels. The scope comes last so that it is destroyed first, while everything bound
  // into it still exists.
  CallLog log;
  LevelsConfig levels = MakeLevels(20);
  FakeProfileManager profile;
  FakeScenesManager scenes;
  FakeVeil veil{log};
  eng::Container scope{"main"};
};

TEST_F(GcLevelTest, SceneIndexFoldsEveryNumberOntoTheList) {
  GcLevelVeil& level = Start(1);
  const struct {
    // The index is (number - 1) modulo 20, brought back above zero: 21 gives 0, and 0 gives -1,
    // which becomes 19.
    int number, index;
  } cases[] = {{1, 0}, {20, 19}, {21, 0}, {22, 1}, {41, 0}, {0, 19}, {-1, 18}, {-40, 19}};
  for (const auto& c : cases) {
    profile.Profile().LevelNumber.SetValue(c.number);
    EXPECT_EQ(level.LevelSceneIndex(), c.index) << "level " << c.number;
  }
}

TEST_F(GcLevelTest, DeltaWrapsBelowOneAndNeverAbove) {
  GcLevelVeil& level = Start(1);
  const struct {
    // Only sums below 1 wrap, by whole lists of 20: 1 - 21 = -20 becomes 20, while 20 + 1 stays
    // 21.
    int from, delta, to;
  } cases[] = {{1, -1, 20}, {2, -3, 19}, {1, -20, 1}, {1, -21, 20}, {20, 1, 21}, {40, 5, 45}, {5, 0, 5}};
  for (const auto& c : cases) {
    profile.Profile().LevelNumber.SetValue(c.from);
    EXPECT_EQ(level.FoldDelta(c.delta), c.to) << c.from << " + " << c.delta;
  }
}

TEST_F(GcLevelTest, ChangeWaitsForTheVeilThenUnloadsSetsSavesAndLoads) {
  GcLevelVeil& level = Start(20);
  EXPECT_EQ(log, (CallLog{"Load L20"})) << "starting loads the stored level without saving";
  log.clear();

  level.GoToLevelDelta(+1);
  EXPECT_EQ(log, (CallLog{"Veil"})) << "nothing changes before the fade completes";
  EXPECT_EQ(profile.Profile().LevelNumber.Value(), 20);
  veil.Finish();
  EXPECT_EQ(log, (CallLog{"Veil", "VeilDone", "Unload L20", "Save 21", "Load L1"}));
  EXPECT_EQ(profile.Profile().LevelNumber.Value(), 21) << "the number itself is never folded";
}

TEST_F(GcLevelTest, NothingIsUnloadedWhenNoLevelIsLoaded) {
  GcLevelVeil& level = Start(3);
  // Start(3) has loaded a level, so it is unloaded by hand; the first change then logs no unload,
  // the second does.
  scenes.UnloadLevel();
  log.clear();
  level.GoToLevelDeltaInstant(+1);
  EXPECT_EQ(log, (CallLog{"Save 4", "Load L4"}));
  level.GoToLevelDeltaInstant(-1);
  EXPECT_EQ(log, (CallLog{"Save 4", "Load L4", "Unload L4", "Save 3", "Load L3"})) << "instant changes skip the veil";
  level.GoToLevel(7);
  EXPECT_TRUE(veil.Waiting()) << "the veil is back for ordinary changes";
}

TEST_F(GcLevelTest, RestartFiresOnceKeepsTheNumberAndSaves) {
  GcLevelVeil& level = Start(5);
  int restarts = 0;
  auto sub = level.OnRestart().Subscribe([&](const eng::Unit&) {
    ++restarts;
    EXPECT_FALSE(veil.Waiting()) << "OnRestart fires before the veil starts";
  });
  log.clear();
  level.RestartLevel();
  veil.Finish();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(log, (CallLog{"Veil", "VeilDone", "Unload L5", "Save 5", "Load L5"}));
  EXPECT_EQ(profile.saves, 1);
}

}  // namespace
}  // namespace game::test

#include "game/economy/LevelRewards.h"

namespace game::test {
namespace {

TEST(LevelRewardsTest, RewardIsReadByFoldedIndexAndNeverPastTheList) {
  BalanceConfig balance;
  balance.LevelRewards = {150, 180, 200};
  balance.HeadshotBonus = 50;
  // Level 4 has index (4 - 1) mod 3 = 0.
  EXPECT_EQ(LevelReward(balance, FoldLevelIndex(4, 3)), 150) << "level 4 of 3 pays level 1's reward";
  EXPECT_EQ(LevelReward(balance, 2), 200);
  EXPECT_EQ(LevelReward(balance, 3), 0) << "a short list pays nothing instead of reading past it";
  EXPECT_EQ(LevelReward(balance, -1), 0);
  // 180 for index 1 plus 3 headshots at 50 each.
  EXPECT_EQ(LevelReward(balance, 1) + HeadshotBonus(balance, 3), 330);
  EXPECT_EQ(HeadshotBonus(balance, 0), 0);
}

}  // namespace
}  // namespace game::test
