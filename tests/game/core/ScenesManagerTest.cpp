/*
 * Runs the real ScenesManager, resolved from a container, over an engine world whose scenes are
 * built in code. The profile's level number picks the scene, LoadLevel starts an asynchronous
 * load, and stepping the world brings it to its end. The tests follow the choice of scene, the
 * load and unload events, a restart into a scene of the same name, an unload with nothing loaded,
 * and a level scene that was already open.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Container.h"
#include "game/core/ScenesManager.h"
#include "tests/game/economy/EconomyFakes.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

class ScenesManagerTest : public eng::test::WorldTest {
 protected:
  ScenesManagerTest() {
    // These names must match those MakeLevels(20) puts in the list, L1 to L20, or the manager
    // would ask for a scene with no builder.
    for (int i = 1; i <= 20; ++i) Register("L" + std::to_string(i));
    Register("Main");
    Register("Override");
    scope.Install([this](eng::Container& c) {
      c.BindInstance<IGameProfileManager>(profile);
      c.BindInstance(levels);
      // Bound under its own type as well, because the fixture resolves ScenesManager itself to
      // reach SetAuthoringMode.
      c.Bind<ScenesManager>().As<IScenesManager>().AndSelf();
    });
    scope.Start();
    scenes = scope.Resolve<ScenesManager>();
  }
  void Register(const std::string& name) {
    world.GetEngine().Scenes().RegisterBuilder(name, [](eng::Scene& s) { s.CreateObject("Root"); });
  }
  void SetLevel(int n) { profile.Profile().LevelNumber.SetValue(n); }
  // Returns false if the level is not in after 20 steps, so callers have to check the result.
  bool LoadAndWait() {
    scenes->LoadLevel(true);
    return world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 20);
  }

  FakeProfileManager profile;
  LevelsConfig levels = MakeLevels(20);
  // Comes after profile and levels so that it is destroyed before the instances bound into it.
  eng::Container scope{"project"};
  ScenesManager* scenes = nullptr;
};

// The number is folded over 20 scenes: 21 gives (21 - 1) % 20 = 0 and so L1, while 0 wraps
// backwards to the last one, L20.
TEST_F(ScenesManagerTest, LevelNumberPicksTheFoldedScene) {
  const struct {
    int number;
    const char* scene;
  } cases[] = {{1, "L1"}, {20, "L20"}, {21, "L1"}, {41, "L1"}, {0, "L20"}};
  for (const auto& c : cases) {
    SetLevel(c.number);
    EXPECT_EQ(scenes->GetLevelSceneName(), c.scene) << c.number;
  }
  // Changed after the scope has started, so this also shows that the manager reads the fixture's
  // list at call time.
  levels.UseOverride = true;
  levels.Override = SceneField("Override");
  SetLevel(7);
  EXPECT_EQ(scenes->GetLevelSceneName(), "Override");
  EXPECT_EQ(scenes->GetLevelSceneIndex(), 6) << "rewards and requirements still follow the number";
}

TEST_F(ScenesManagerTest, LoadReportsTheLevelAndUnloadReportsItGone) {
  SetLevel(3);
  int aboutToLoad = 0;
  auto a = scenes->OnLevelSceneIsAboutToLoad().Subscribe([&](const eng::Unit&) {
    ++aboutToLoad;
    EXPECT_EQ(scenes->LevelAO(), nullptr) << "fires before the load is requested";
  });
  int loadedEvents = 0;
  auto b = scenes->OnLevelLoaded().Subscribe([&](const bool&) { ++loadedEvents; });
  EXPECT_EQ(loadedEvents, 0);
  ASSERT_TRUE(LoadAndWait());
  EXPECT_EQ(aboutToLoad, 1);
  EXPECT_EQ(loadedEvents, 1);
  ASSERT_NE(scenes->LevelAO(), nullptr);
  EXPECT_EQ(scenes->LevelAO()->GetScene()->GetName(), "L3");

  int late = 0;
  auto c = scenes->OnLevelLoaded().Subscribe([&](const bool&) { ++late; });
  EXPECT_EQ(late, 1) << "subscribing to a loaded level emits at once";

  scenes->UnloadLevel();
  EXPECT_FALSE(scenes->IsLevelLoaded());
  // IsLevelLoaded turns false at once, but the scene itself needs some steps to go away.
  world.Step(5);
  EXPECT_EQ(world.GetEngine().Scenes().GetSceneByName("L3"), nullptr);
  // Still 1: an unload does not emit on OnLevelLoaded.
  EXPECT_EQ(loadedEvents, 1);
}

TEST_F(ScenesManagerTest, RestartUnloadsTheOldSceneAndKeepsTheNewOneOfTheSameName) {
  SetLevel(2);
  ASSERT_TRUE(LoadAndWait());
  eng::Scene* first = scenes->LevelAO()->GetScene();
  // No step follows before the next load, so the old and the new L2 overlap and a lookup by name
  // alone could pick the wrong one.
  scenes->UnloadLevel();
  ASSERT_TRUE(LoadAndWait());  // both started in one frame
  eng::Scene* second = scenes->LevelAO()->GetScene();
  world.Step(5);
  EXPECT_NE(first, second);
  // Asks for all scenes of that name; an old one left behind would make the count 2.
  const auto live = world.GetEngine().Scenes().GetScenesByName("L2");
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0], second);
}

TEST_F(ScenesManagerTest, UnloadingASceneThatIsNotLoadedWarnsAndGoesOn) {
  eng::LogCapture capture;
  SetLevel(4);
  scenes->UnloadLevel();
  EXPECT_TRUE(capture.Contains("Scenes: Attempt to unload scene \"L4\", but it's not loaded.")) << capture.Lines().size();
  scenes->UnloadLoadingScene();
  EXPECT_TRUE(capture.Contains("Attempt to unload scene \"Loading\", but it's not loaded."));
  EXPECT_TRUE(LoadAndWait()) << "the manager still works";
}

TEST_F(ScenesManagerTest, AuthoringRunPlaysALevelSceneAlreadyOpen) {
  // Opened through the engine, behind the manager's back, as when a run starts from a level scene.
  auto op = world.GetEngine().Scenes().LoadSceneAsync("L9");
  ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }));
  scenes->SetAuthoringMode(true);
  // Number 1 would normally pick L1, so getting L9 below proves that the open scene wins over the
  // number.
  SetLevel(1);
  scenes->LoadLevel(true);
  EXPECT_TRUE(scenes->IsLevelLoaded()) << "at once, nothing loaded";
  EXPECT_EQ(scenes->LevelAO(), nullptr);
  EXPECT_EQ(scenes->GetLevelSceneName(), "L9");
}

}  // namespace
}  // namespace game::test
