// Lifetime faults of the frame loop and the scene manager: hooks added while their phase
// runs, destruction re-entered from a destroy callback, and shutdown with work pending.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

TEST_F(WorldTest, AHookAddedWhileItsPhaseRunsStartsNextFrameAndShiftsNothing) {
  Engine& engine = world.GetEngine();
  std::vector<std::string> ran;
  bool added = false;
  // "early" sorts before the hook that adds it, "late" after the last one: an insertion
  // in the running list would shift what comes after it.
  engine.AddHook(FramePhase::Tick, [&] {
    ran.push_back("first");
    // This hook runs again in the second frame; the flag keeps it from adding another pair.
    if (added) return;
    added = true;
    // Orders -1 and 5 sort around the two hooks added without a number, which keep the order they
    // were added in.
    engine.AddHook(FramePhase::Tick, [&] { ran.push_back("early"); }, -1);
    engine.AddHook(FramePhase::Tick, [&] { ran.push_back("late"); }, 5);
  });
  engine.AddHook(FramePhase::Tick, [&] { ran.push_back("second"); });
  world.Step();
  // "late" is missing as well, although its place is behind the hooks still to run: what is added
  // during a phase waits for the next frame.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  ran.clear();
  world.Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"early", "first", "second", "late"}));
}

TEST_F(WorldTest, AHookRemovedBeforeItsFirstRunNeverRuns) {
  Engine& engine = world.GetEngine();
  int runs = 0;
  HookId late = 0;
  engine.AddHook(FramePhase::Tick, [&] {
    // An id of 0 stands for "not added yet", so adding and removing happen once, in the first
    // frame, while the phase is running.
    if (late == 0) {
      late = engine.AddHook(FramePhase::Tick, [&] { ++runs; });
      engine.RemoveHook(late);
    }
  });
  world.Step(3);
  EXPECT_EQ(runs, 0);
}

// Destroys something from its OnDestroy, once, and counts its own destroy calls.
struct Reentrant : Component {
  // Set by the test to the destruction that OnDestroy should re-enter; empty on the sibling, which
  // only counts.
  std::function<void(Reentrant&)> onDestroy;
  // Points to a variable of the test, since the component is already freed when the count is read.
  // It must be set before the component is destroyed.
  int* destroys = nullptr;
  // The exchange empties the slot before the call, so a second OnDestroy on this component would
  // show up in the count but not start another round of destruction.
  void OnDestroy() override {
    ++*destroys;
    if (auto fn = std::exchange(onDestroy, nullptr)) fn(*this);
  }
};

TEST_F(WorldTest, DestroyImmediateReenteredFromOnDestroyDestroysOnce) {
  struct Case {
    const char* name;
    std::function<void(Reentrant&)> reenter;
    bool immediateComponent;  // destroy the component rather than its object
    bool objectGoes;
  };
  const std::vector<Case> cases = {
      {"its own object", [](Reentrant& r) { DestroyImmediate(r.GetGameObject()); }, false, true},
      {"itself", [](Reentrant& r) { DestroyImmediate(&r); }, true, false},
      {"its object, while the component goes", [](Reentrant& r) { DestroyImmediate(r.GetGameObject()); }, true, true},
      {"its parent", [](Reentrant& r) { DestroyImmediate(r.GetGameObject()->GetParent()); }, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The world may hold other objects, so the check at the end compares with this baseline and
    // not with zero.
    const uint32_t before = detail::LiveObjectCount();
    GameObject* parent = world.Create("Parent");
    GameObject* child = parent->CreateChild("Child");
    int destroys = 0, siblingDestroys = 0;
    auto* r = child->AddComponent<Reentrant>();
    r->destroys = &destroys;
    r->onDestroy = k.reenter;
    auto* sibling = child->AddComponent<Reentrant>();
    sibling->destroys = &siblingDestroys;
    // The raw pointers may dangle after the destruction below; the handles read null instead, so
    // they can still be asked what is left.
    Handle<GameObject> childHandle(child), parentHandle(parent);
    // The outer destruction starts here and r's OnDestroy re-enters it. In the last row the child
    // is being destroyed when its callback asks for the parent to go too.
    if (k.immediateComponent) DestroyImmediate(r);
    else DestroyImmediate(child);
    EXPECT_EQ(destroys, 1);
    // Only an upper bound at this point: where just the component goes, the sibling lives on until
    // the parent is destroyed, and the exact count is checked after that.
    EXPECT_LE(siblingDestroys, 1);
    if (k.objectGoes) EXPECT_FALSE(childHandle);
    else EXPECT_TRUE(childHandle);
    // If the callback has already taken the parent, the handle gives null and this call has
    // nothing left to destroy.
    DestroyImmediate(parentHandle.Get());
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(siblingDestroys, 1);
    EXPECT_EQ(detail::LiveObjectCount(), before) << "everything made here is freed";
  }
}

TEST_F(WorldTest, UnloadAllCompletesEveryPendingOperation) {
  SceneManager& scenes = world.GetEngine().Scenes();
  scenes.RegisterBuilder("Level", [](Scene& s) { s.CreateObject("Thing"); });
  auto load = scenes.LoadSceneAsync("Level");
  // No frame is stepped after the two requests, so both are still pending when UnloadAll runs.
  auto unload = scenes.UnloadSceneAsync(&world.GetScene());
  int loadCalls = 0, unloadCalls = 0;
  load->OnCompleted([&](AsyncOperation&) { ++loadCalls; });
  unload->OnCompleted([&](AsyncOperation&) { ++unloadCalls; });
  scenes.UnloadAll();
  // The callbacks have run by the time UnloadAll returns, once for each operation.
  EXPECT_EQ(loadCalls, 1);
  EXPECT_EQ(unloadCalls, 1);
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(load->Failed()) << "a load that never finished is cancelled";
  EXPECT_NE(load->Error().find("cancelled"), std::string::npos) << load->Error();
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(unload->Failed()) << "the scene it asked to unload is gone";
  EXPECT_FALSE(scenes.Busy());
  EXPECT_EQ(scenes.SceneCount(), 0u);
}

}  // namespace
}  // namespace eng
