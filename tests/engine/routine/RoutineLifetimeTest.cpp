// Routines against the life of what owns them, and the waits the compiler can be trusted
// with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

struct Owner : Component {};

Routine CountFrames(int* count) {
  for (;;) {
    ++*count;
    co_await NextFrame();
  }
}

TEST_F(WorldTest, ADisabledComponentsRoutinesStopWhenItsObjectLeavesTheHierarchy) {
  world.GetEngine().GetSubsystem<RoutineScheduler>();
  struct Case {
    const char* name;
    std::function<void(GameObject& parent, GameObject& self)> leave;
  };
  const std::vector<Case> cases = {
      {"object deactivated", [](GameObject&, GameObject& self) { self.SetActive(false); }},
      {"parent deactivated", [](GameObject& parent, GameObject&) { parent.SetActive(false); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* parent = world.Create("Parent");
    GameObject* self = parent->CreateChild("Self");
    auto* owner = self->AddComponent<Owner>();
    int count = 0;
    const RoutineHandle h = StartRoutine(owner, CountFrames(&count));
    owner->SetEnabled(false);
    world.Step(2);
    ASSERT_EQ(count, 3) << "disabling only the component leaves its routine running";
    k.leave(*parent, *self);
    EXPECT_FALSE(h.IsRunning());
    // Back before the routine pass: the routine must have stopped all the same.
    parent->SetActive(true);
    self->SetActive(true);
    owner->SetEnabled(true);
    world.Step(2);
    EXPECT_EQ(count, 3) << "a stopped routine does not come back";
    DestroyImmediate(parent);
  }
}

// Counts live copies of itself, so a capture destroyed twice shows.
struct Tally {
  static inline int live = 0;
  Tally() { ++live; }
  Tally(const Tally&) { ++live; }
  ~Tally() { --live; }
};

Routine WaitForFlag(const bool* flag, std::string* seen) {
  // The safe form: an owning predicate made in a statement of its own, then waited on.
  auto ready = [flag, tally = Tally(), text = std::string(64, 'x')] { return *flag && text.size() == 64; };
  co_await WaitUntil(ready);
  *seen = "resumed";
}

TEST_F(WorldTest, ANamedOwningPredicateIsWaitedOnAndDestroyedOnce) {
  world.GetEngine().GetSubsystem<RoutineScheduler>();
  auto* owner = world.Create("Owner")->AddComponent<Owner>();
  bool flag = false;
  std::string seen;
  Tally::live = 0;
  const RoutineHandle h = StartRoutine(owner, WaitForFlag(&flag, &seen));
  world.Step(3);
  EXPECT_TRUE(seen.empty());
  flag = true;
  world.Step(2);
  EXPECT_EQ(seen, "resumed");
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(Tally::live, 0) << "every copy of the capture destroyed exactly once";
}

}  // namespace
}  // namespace eng
