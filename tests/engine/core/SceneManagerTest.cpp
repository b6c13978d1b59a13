/*
 * Follows scenes through asynchronous loading and unloading. A registered builder puts one Counter
 * into the level, and its tallies show when the scene's objects come to life and when they are
 * destroyed. Valid requests return an operation that finishes as frames are stepped, so the tests
 * step the world and then compare the operation, the manager's view of its scenes and the tallies.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

// The tallies are static because the builder creates the component without handing it to the test.
// They outlive each test, so SetUp has to reset them.
struct Counter : Component {
  static inline int created = 0, destroyed = 0;
  void OnCreate() override { ++created; }
  void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    Counter::created = Counter::destroyed = 0;
    world.GetEngine().Scenes().RegisterBuilder("Level", [](Scene& s) { s.CreateObject("Thing")->AddComponent<Counter>(); });
  }
  SceneManager& Scenes() { return world.GetEngine().Scenes(); }
};

TEST_F(SceneManagerTest, LoadSpansFramesAndCompletesOnMainLoop) {
  auto op = Scenes().LoadSceneAsync("Level");
  int completions = 0;
  op->OnCompleted([&](AsyncOperation& o) {
    ++completions;
    EXPECT_TRUE(o.GetScene()->IsLoaded());
  });
  EXPECT_FALSE(op->IsDone());
  world.Step();
  EXPECT_FALSE(op->IsDone()) << "never completes in the frame that asked";
  // After the first step the level's objects have had no OnCreate yet; the second step brings them
  // to life and completes the operation.
  EXPECT_EQ(Counter::created, 0);
  world.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Counter::created, 1);
  EXPECT_NE(Scenes().GetSceneByName("Level"), nullptr);
}

TEST_F(SceneManagerTest, RestartKeepsTwoScenesOfOneNameApart) {
  auto first = Scenes().LoadSceneAsync("Level");
  world.StepUntil([&] { return first->IsDone(); });
  Scene* old = Scenes().GetSceneByName("Level");
  // Read now, because old no longer points to a scene once the unload has finished. The serial
  // tells two scenes of one name apart.
  const int oldSerial = old->GetSerial();
  // Unload and load the same level in one frame, as a restart does.
  auto unload = Scenes().UnloadSceneAsync(old);
  auto second = Scenes().LoadSceneAsync("Level");
  EXPECT_EQ(Scenes().GetScenesByName("Level").size(), 2u);
  EXPECT_EQ(Scenes().GetSceneByName("Level"), old) << "the live one wins over the loading one";
  world.StepUntil([&] { return second->IsDone(); });
  EXPECT_TRUE(unload->IsDone());
  ASSERT_EQ(Scenes().GetScenesByName("Level").size(), 1u);
  EXPECT_NE(Scenes().GetSceneByName("Level")->GetSerial(), oldSerial);
  EXPECT_EQ(first->GetScene(), nullptr) << "the old scene's handle reads null";
  // Two loads made two counters and only the first scene's was destroyed, so the unload didn't
  // touch the scene that replaced it.
  EXPECT_EQ(Counter::created, 2);
  EXPECT_EQ(Counter::destroyed, 1);
}

TEST_F(SceneManagerTest, UnknownSceneAndBadUnloadReportErrors) {
  LogCapture logs;
  auto op = Scenes().LoadSceneAsync("Nowhere");
  world.Step(2);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_TRUE(logs.Contains("Scene 'Nowhere' couldn't be loaded"));
  // A null scene fails within the call itself, with no frame needed.
  auto bad = Scenes().UnloadSceneAsync(nullptr);
  EXPECT_TRUE(bad->IsDone());
  EXPECT_TRUE(bad->Failed());
}

TEST_F(SceneManagerTest, ActiveSceneAndHooks) {
  std::vector<std::string> order;
  // Each entry ends with a tally taken inside the hook, which fixes its moment: "built" sees 0
  // created, so OnCreate hasn't run yet, "loaded" sees 1, and "unloading" sees 0 destroyed, so the
  // scene's objects are still there.
  Scenes().OnSceneBuilt([&](Scene& s) { order.push_back("built " + s.GetName() + " " + std::to_string(Counter::created)); });
  Scenes().OnSceneLoaded([&](Scene& s) { order.push_back("loaded " + s.GetName() + " " + std::to_string(Counter::created)); });
  Scenes().OnSceneUnloading([&](Scene& s) { order.push_back("unloading " + s.GetName() + " " + std::to_string(Counter::destroyed)); });
  auto op = Scenes().LoadSceneAsync("Level");
  world.StepUntil([&] { return op->IsDone(); });
  EXPECT_EQ(Scenes().GetActiveScene(), &world.GetScene()) << "the first scene stays active";
  EXPECT_TRUE(Scenes().SetActiveScene(op->GetScene()));
  EXPECT_EQ(Scenes().GetActiveScene(), op->GetScene());
  auto un = Scenes().UnloadSceneAsync(op->GetScene());
  world.StepUntil([&] { return un->IsDone(); });
  EXPECT_EQ(Scenes().GetActiveScene(), &world.GetScene()) << "unloading the active scene hands over";
  EXPECT_EQ(order, (std::vector<std::string>{"built Level 0", "loaded Level 1", "unloading Level 0"}));
  Scenes().UnloadAll();  // while the hooks' log still exists
}

}  // namespace
}  // namespace eng
