// Level scenes through the engine's asynchronous loading: the loaded flag, a restart that
// unloads the old instance, the unload of a level still loading, and the veil's rules.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/ui/Graphic.h"
#include "game/prototype/Configs.h"
#include "game/prototype/GameProfileBuilder.h"
#include "game/prototype/GameProfileManager.h"
#include "game/prototype/GameState.h"
#include "game/prototype/GcLevel.h"
#include "game/prototype/ScenesManager.h"
#include "game/prototype/Veil.h"
#include "tests/game/prototype/ProtoFakes.h"
#include "tests/support/TestWorld.h"

namespace game::proto {
namespace {

class ScenesAndVeilTest : public eng::test::WorldTest {
 protected:
  // The builders are registered under the same names that levels.Levels lists, before anything
  // asks to load one. The profile manager comes before ScenesManager, which is built on it. No
  // load is started here, so each test picks its own moment.
  void SetUp() override {
    levels.Levels = {"Level_A", "Level_B"};
    for (const auto& name : levels.Levels)
      world.GetEngine().Scenes().RegisterBuilder(name, [](eng::Scene& s) { s.CreateObject("Ground"); });
    manager = std::make_unique<GameProfileManager>(saver, builder);
    scenes = std::make_unique<ScenesManager>(*manager, levels);
    scenes->Initialize();
  }
  // Several scenes can carry one name at once, and a scene can be found by name before it is
  // loaded. The filter leaves the instances that are fully in.
  std::vector<eng::Scene*> Live(const char* name) {
    std::vector<eng::Scene*> out;
    for (eng::Scene* s : world.GetEngine().Scenes().GetScenesByName(name))
      if (s->IsLoaded()) out.push_back(s);
    return out;
  }

  // Members are destroyed in reverse order, so scenes and manager go before the levels, saver and
  // builder they were given. Keep them below those three.
  LevelsConfig levels;
  test::MemorySaver saver;
  GameProfileBuilder builder;
  std::unique_ptr<GameProfileManager> manager;
  std::unique_ptr<ScenesManager> scenes;
  GameState state;
};

TEST_F(ScenesAndVeilTest, TheLoadedFlagTurnsTrueWhenTheLoadCompletes) {
  int emitted = 0;
  auto sub = scenes->OnLevelLoaded().Subscribe([&](const bool&) { ++emitted; });
  EXPECT_EQ(emitted, 0) << "nothing is replayed while no level is in";
  scenes->LoadLevel(true);
  // LoadLevel starts the load without finishing it; stepping the world is what lets it complete.
  EXPECT_FALSE(scenes->IsLevelLoaded());
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 20));
  ASSERT_EQ(Live("Level_A").size(), 1u);
  EXPECT_EQ(scenes->LevelScene(), Live("Level_A")[0]);
  EXPECT_EQ(world.GetEngine().Scenes().GetActiveScene(), Live("Level_A")[0]) << "the level becomes the active scene";
  EXPECT_EQ(emitted, 1);
}

TEST_F(ScenesAndVeilTest, ARestartUnloadsTheOldInstanceNotTheNewOne) {
  GcLevel level(*manager, *scenes, levels, state);
  level.Initialize();
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 20));
  // Both instances are called Level_A, so the serial is what tells them apart. It is copied now
  // because the old scene may be gone after the restart.
  const int oldSerial = Live("Level_A")[0]->GetSerial();
  level.RestartLevel();
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 20));
  // The flag speaks for the new instance; these steps leave time for the old one to finish
  // unloading before the count.
  world.Step(3);
  const auto live = Live("Level_A");
  ASSERT_EQ(live.size(), 1u);
  EXPECT_NE(live[0]->GetSerial(), oldSerial);
  EXPECT_EQ(scenes->LevelScene(), live[0]);
}

TEST_F(ScenesAndVeilTest, UnloadingALevelStillLoadingDropsItWhenItArrives) {
  scenes->LoadLevel(true);
  scenes->UnloadLevel();  // before the load completed
  // Level numbers count from one: 2 picks Levels[1], "Level_B". The different name would make a
  // leftover Level_A visible.
  manager->Profile().LevelNumber.SetValue(2);
  scenes->LoadLevel(true);
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 20));
  world.Step(3);
  EXPECT_TRUE(Live("Level_A").empty()) << "the abandoned load does not stay behind";
  EXPECT_EQ(Live("Level_B").size(), 1u);
}

TEST_F(ScenesAndVeilTest, TheVeilSkipsTheFirstLevelAndUncoversLaterOnesAFrameAfterLoading) {
  eng::GameObject* canvas = world.Create("Veil Canvas");
  eng::GameObject* cover = canvas->CreateChild("Veil");
  auto* image = cover->AddComponent<eng::Image>();
  image->Tint = eng::Color(0, 0, 0, 1);
  auto* veil = canvas->AddComponent<Veil>();
  // The veil gets its scenes manager by injection, so the binding and Start come before
  // InjectGameObject.
  eng::Container scope("test");
  scope.BindInstance<IScenesManager>(*scenes);
  scope.Start();
  scope.InjectGameObject(*canvas);
  veil->SetImage(image);
  GcLevelVeil level(*manager, *scenes, levels, state, *veil);
  world.Step();
  level.Initialize();
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 20));
  world.Step(30);
  EXPECT_TRUE(cover->IsActiveSelf()) << "the first level is not uncovered by the veil";
  EXPECT_FLOAT_EQ(veil->Alpha(), 1.f);

  level.TryGoToLevelDelta(+1, true);
  EXPECT_TRUE(scenes->IsLevelLoaded()) << "nothing unloads before the screen is covered";
  // StepUntil stops on the frame the level goes, so the alpha read next shows that the cover was
  // complete at that moment.
  ASSERT_TRUE(world.StepUntil([&] { return !scenes->IsLevelLoaded(); }, 60));
  EXPECT_FLOAT_EQ(veil->Alpha(), 1.f);
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 20));
  // The wait above ends on the frame the load completes, which is why a single Step separates the
  // two checks of the fade.
  EXPECT_FALSE(veil->IsFading()) << "the same frame: not yet";
  world.Step();
  EXPECT_TRUE(veil->IsFading()) << "one frame after the load the veil lifts";
  ASSERT_TRUE(world.StepUntil([&] { return !cover->IsActiveSelf(); }, 60));
  EXPECT_FLOAT_EQ(veil->Alpha(), 0.f);
  EXPECT_EQ(Live("Level_B").size(), 1u);
  EXPECT_TRUE(Live("Level_A").empty());
}

}  // namespace
}  // namespace game::proto
