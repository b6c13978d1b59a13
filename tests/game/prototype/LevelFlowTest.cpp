// Level changes: cycled and clamped steps, the level list folded by the level number, an
// empty list, the view state reset on every change, and a failed save.
#include <gtest/gtest.h>

#include "game/prototype/Configs.h"
#include "game/prototype/GameProfileBuilder.h"
#include "game/prototype/GameProfileManager.h"
#include "game/prototype/GameState.h"
#include "game/prototype/GcLevel.h"
#include "game/prototype/ScenesManager.h"
#include "tests/game/prototype/ProtoFakes.h"

namespace game::proto {
namespace {

// Runs the level-change logic against a saver in memory and a scenes manager that only writes down
// its calls. Make sets up the level list and the stored number, then builds the profile manager
// over the saver and the level changer over that manager. A test then asks for a step or a restart
// and looks at three places: the number in the profile, the order of unload and load, and what
// reached the saver. The scene lookup is tested with a real ScenesManager on the same profile and
// config.
class LevelFlowTest : public ::testing::Test {
 protected:
  void Make(int levels, int stored) {
    config.Levels.clear();
    for (int i = 1; i <= levels; ++i) config.Levels.push_back("Level_" + std::to_string(i));
    // Set before the manager is made, so the number is there whenever the manager loads. The
    // scenes log, the save count and the game state carry over from an earlier Make.
    saver.StoredLevel = stored;
    manager = std::make_unique<GameProfileManager>(saver, builder);
    level = std::make_unique<GcLevel>(*manager, scenes, config, state);
  }
  int LevelNumber() const { return manager->Profile().LevelNumber.Value(); }

  LevelsConfig config;
  test::MemorySaver saver;
  GameProfileBuilder builder;
  test::RecordingScenes scenes;
  GameState state;
  std::unique_ptr<GameProfileManager> manager;
  std::unique_ptr<GcLevel> level;
};

TEST_F(LevelFlowTest, StepsCycleOrClampWithFiveLevels) {
  struct Case {
    int from, delta;
    bool cycled;
    int to;
    bool changes;
  };
  // Cycled steps work as a remainder on the number less one. With five levels, 3 + 7 gives (2 + 7)
  // % 5 = 4, so level 5, and a stored 7 stepped by +1 gives (6 + 1) % 5 = 2, so level 3.
  const Case cases[] = {
      {1, -1, true, 5, true},  {5, +1, true, 1, true},   {5, +1, false, 5, false}, {1, -1, false, 1, false},
      {2, +1, false, 3, true}, {3, -2, true, 1, true},   {3, +7, true, 5, true},   {7, +1, true, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.delta > 0 ? " +" : " ") << c.delta << (c.cycled ? " cycled" : " clamped"));
    Make(5, c.from);
    scenes.Log.clear();
    level->TryGoToLevelDelta(c.delta, c.cycled);
    EXPECT_EQ(LevelNumber(), c.to);
    // The log is compared whole, so the order counts: the old level is unloaded before the next
    // one is loaded.
    const std::vector<std::string> expected = c.changes ? std::vector<std::string>{"unload", "load"} : std::vector<std::string>{};
    EXPECT_EQ(scenes.Log, expected);
    // Make stored c.from, so a refused step must leave that number in place. The -1 only stands
    // for an empty store and matches no case.
    EXPECT_EQ(saver.StoredLevel.value_or(-1), c.changes ? c.to : c.from) << "every change is saved, a refused one is not";
  }
}

TEST_F(LevelFlowTest, RestartSavesTheSameNumberAndReloads) {
  Make(5, 3);
  level->RestartLevel();
  EXPECT_EQ(LevelNumber(), 3);
  // Exactly one save in all: building the manager from a stored level writes nothing.
  EXPECT_EQ(saver.Saves, 1);
  EXPECT_EQ(scenes.Log, (std::vector<std::string>{"unload", "load"}));
}

TEST_F(LevelFlowTest, TheLevelNumberFoldsOntoTheList) {
  struct Case {
    int level, levels, index;
    const char* scene;
  };
  // The index is (level - 1) % levels: level 7 of 5 gives 6 % 5 = 1, the second entry. With a
  // single level each number lands on index 0, as 13 does.
  const Case cases[] = {{7, 5, 1, "Level_2"}, {1, 5, 0, "Level_1"}, {5, 5, 4, "Level_5"}, {6, 5, 0, "Level_1"}, {13, 1, 0, "Level_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.levels);
    Make(c.levels, c.level);
    ScenesManager sm(*manager, config);
    EXPECT_EQ(sm.GetLevelSceneIndex(), c.index);
    EXPECT_EQ(sm.GetLevelSceneName(), c.scene);
  }
  Make(5, 2);
  config.UseOverride = true;
  config.Override = "Sandbox";
  EXPECT_EQ(ScenesManager(*manager, config).GetLevelSceneName(), "Sandbox") << "the override wins over the list";
}

TEST_F(LevelFlowTest, AnEmptyListChangesNothingAndIsAContentError) {
  // With no levels there is nothing to fold onto, and a remainder by zero has to be avoided. Both
  // the cycled and the clamped step are tried, as either could reach that division.
  Make(0, 4);
  level->TryGoToLevelDelta(+1, true);
  level->TryGoToLevelDelta(-1, false);
  EXPECT_FALSE(level->CanGoToLevelDelta(+1));
  EXPECT_EQ(LevelNumber(), 4);
  EXPECT_TRUE(scenes.Log.empty()) << "no unload, no lookup: the main scene stays";
  ScenesManager sm(*manager, config);
  EXPECT_EQ(sm.GetLevelSceneName(), "");
  RootConfig root;
  const auto errors = ValidateRootConfig(root);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Levels.Levels"), std::string::npos);
}

TEST_F(LevelFlowTest, EveryChangeResetsTheViewStateAndAFailedSaveDoesNotStopIt) {
  Make(3, 1);
  // The fake then returns false without storing, so the change has to go on in spite of a refused
  // save.
  saver.FailSaves = true;
  // All three values are moved away from what is expected below, otherwise the reset could not be
  // told from doing nothing.
  state.Reloading.SetValue(true);
  state.AimMode.SetValue(true);
  state.ActiveView.SetValue(EView::Aiming);
  level->TryGoToLevelDelta(+1, true);
  EXPECT_FALSE(state.Reloading.Value()) << "a change mid-reload would leave the player unable to fire";
  EXPECT_FALSE(state.AimMode.Value());
  EXPECT_EQ(state.ActiveView.Value(), EView::World1);
  EXPECT_EQ(LevelNumber(), 2);
  EXPECT_EQ(scenes.Log, (std::vector<std::string>{"unload", "load"})) << "the save failed, the level still changed";
}

TEST_F(LevelFlowTest, AStoredNumberBelowOneIsRepairedToOne) {
  for (const int stored : {0, -5}) {
    Make(5, stored);
    EXPECT_EQ(LevelNumber(), 1) << "stored " << stored;
  }
  Make(5, 4);
  EXPECT_EQ(LevelNumber(), 4);
  saver.StoredLevel.reset();
  // The profile is held by the manager, so emptying the store shows only in a manager made
  // afterwards.
  manager = std::make_unique<GameProfileManager>(saver, builder);
  EXPECT_EQ(LevelNumber(), 1) << "nothing stored: a new profile";
}

}  // namespace
}  // namespace game::proto
