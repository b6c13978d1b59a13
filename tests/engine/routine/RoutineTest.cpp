#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

struct Host : Component {};

// Counts destructions of the coroutine frames it lives in.
struct FrameGuard {
  int* Destroyed;
  ~FrameGuard() { ++*Destroyed; }
};

// Counts how many times it got past each wait, forever.
Routine CountEvery(Wait wait, int* count) {
  for (;;) {
    ++*count;
    Wait next = wait;  // a named copy: see the compiler note in Routine.h
    co_await next;
  }
}

// Marks each step it reaches; holds a guard so the test sees the frame go.
Routine Steps(std::vector<std::string>* log, int* destroyed, std::function<Wait()> wait) {
  FrameGuard guard{destroyed};
  log->push_back("start");
  co_await wait();
  log->push_back("after first");
  co_await wait();
  log->push_back("after second");
}

Routine NestedChild(std::vector<std::string>* log, int* destroyed, int frames) {
  FrameGuard guard{destroyed};
  log->push_back("child start");
  co_await WaitFrames(frames);
  log->push_back("child end");
}

Routine NestedParent(std::vector<std::string>* log, int* childDestroyed, int* parentDestroyed) {
  FrameGuard guard{parentDestroyed};
  co_await NestedChild(log, childDestroyed, 2);
  log->push_back("parent after child");
  co_await NestedChild(log, childDestroyed, 100);
  log->push_back("never");
}

class RoutineTest : public WorldTest {
 protected:
  RoutineScheduler& Scheduler() { return world.GetEngine().GetSubsystem<RoutineScheduler>(); }
  Host* MakeHost(const std::string& name = "Host") { return world.Create(name)->AddComponent<Host>(); }
};

// A wait of any kind that is already satisfied still hands control back to the frame:
// the routine resumes once per pass, never inside the call that armed the wait.
TEST_F(RoutineTest, SatisfiedWaitsResumeOncePerFrameNeverAtOnce) {
  struct Case {
    const char* name;
    Wait wait;
  };
  const std::vector<Case> cases = {
      {"NextFrame", NextFrame()},
      {"WaitFrames(0)", WaitFrames(0)},
      {"WaitSeconds(0)", WaitSeconds(0.f)},
      {"WaitRealSeconds(0)", WaitRealSeconds(0.f)},
      {"WaitUntil(true)", WaitUntil([] { return true; })},
      {"WaitFor(nothing)", WaitFor(RoutineHandle{})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host* host = MakeHost(c.name);
    int count = 0;
    const RoutineHandle h = StartRoutine(host, CountEvery(c.wait, &count));
    EXPECT_EQ(count, 1);  // ran to its first wait
    world.Step();
    EXPECT_EQ(count, 2);
    world.Step();
    EXPECT_EQ(count, 3);
    Time::SetTimeScale(0.f);  // zero waits in game time still pass at a standstill
    world.Step();
    EXPECT_EQ(count, 4);
    Time::SetTimeScale(1.f);
    h.Stop();
  }
}

// Started from inside a routine pass, a routine with a zero wait is not resumed by that pass.
TEST_F(RoutineTest, RoutineStartedDuringPassWaitsForNextFrame) {
  Host* host = MakeHost();
  int inner = 0;
  auto starter = [](Host* h, int* counter) -> Routine {
    co_await NextFrame();
    StartRoutine(h, CountEvery(NextFrame(), counter));
  };
  StartRoutine(host, starter(host, &inner));
  world.Step();
  EXPECT_EQ(inner, 1);
  world.Step();
  EXPECT_EQ(inner, 2);
}

// Started from a component's update, a satisfied wait resumes next frame, not in this
// frame's routine pass that comes after the updates.
TEST_F(RoutineTest, RoutineStartedInAnUpdateResumesNextFrame) {
  struct Starter : Component {
    Wait What;
    int Count = 0;
    bool Started = false;
    void OnUpdate() override {
      if (!Started) StartRoutine(this, CountEvery(What, &Count));
      Started = true;
    }
  };
  const std::vector<std::pair<const char*, Wait>> cases = {
      {"NextFrame", NextFrame()}, {"WaitSeconds(0)", WaitSeconds(0.f)}, {"WaitUntil(true)", WaitUntil([] { return true; })}};
  for (const auto& [name, wait] : cases) {
    SCOPED_TRACE(name);
    Starter* s = world.Create(name)->AddComponent<Starter>();
    s->What = wait;
    world.Step();
    EXPECT_EQ(s->Count, 1);
    world.Step();
    EXPECT_EQ(s->Count, 2);
    StopAllRoutines(s);
  }
}

TEST_F(RoutineTest, FrameAndSecondWaitsLandOnTheExactFrame) {
  // At 60 frames per second: 3 frames, 0.5 s = 30 frames, 0.5 s at half speed = 60 frames.
  struct Case {
    const char* name;
    Wait wait;
    float timeScale;
    int frames;
  };
  const std::vector<Case> cases = {
      {"3 frames", WaitFrames(3), 1.f, 3},
      {"0.5 s", WaitSeconds(0.5f), 1.f, 30},
      {"0.5 s at half speed", WaitSeconds(0.5f), 0.5f, 60},
      {"0.5 real s at half speed", WaitRealSeconds(0.5f), 0.5f, 30},
      {"0.1 s", WaitSeconds(0.1f), 1.f, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.timeScale);
    std::vector<std::string> log;
    int destroyed = 0;
    StartRoutine(MakeHost(), Steps(&log, &destroyed, [&c] { return c.wait; }));
    world.Step(c.frames - 1);
    EXPECT_EQ(log.size(), 1u);
    world.Step();
    ASSERT_EQ(log.size(), 2u);
    world.Step(c.frames);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(destroyed, 1);  // finished: the frame is gone
  }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsAndRunsRealOnes) {
  Host* host = MakeHost();
  std::vector<std::string> scaled, real;
  int destroyed = 0;
  StartRoutine(host, Steps(&scaled, &destroyed, [] { return WaitSeconds(0.1f); }));
  StartRoutine(host, Steps(&real, &destroyed, [] { return WaitRealSeconds(0.1f); }));
  Time::SetTimeScale(0.f);
  world.Step(60);
  EXPECT_EQ(scaled.size(), 1u);  // a whole second of real time, no game time
  EXPECT_EQ(real.size(), 3u);
  Time::SetTimeScale(1.f);
  world.Step(6);
  EXPECT_EQ(scaled.size(), 2u);
  world.Step(6);
  EXPECT_EQ(destroyed, 2);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndFreesTheirFrames) {
  for (const bool destroyObject : {true, false}) {
    SCOPED_TRACE(destroyObject ? "object destroyed" : "component destroyed");
    Host* host = MakeHost();
    Host* other = MakeHost("Other");
    std::vector<std::string> log, otherLog;
    int destroyed = 0, otherDestroyed = 0;
    StartRoutine(host, Steps(&log, &destroyed, [] { return NextFrame(); }));
    StartRoutine(host, Steps(&log, &destroyed, [] { return WaitSeconds(10.f); }));
    StartRoutine(other, Steps(&otherLog, &otherDestroyed, [] { return WaitSeconds(10.f); }));
    if (destroyObject)
      Destroy(host->GetGameObject());
    else
      Destroy(host);
    world.Step();  // the destroy lands at the end of this frame
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(Scheduler().RunningCount(), 1u);
    world.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "start", "after first"}));
    EXPECT_EQ(otherDestroyed, 0);
    StopAllRoutines(other);
    EXPECT_EQ(otherDestroyed, 1);
  }
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsAtOnceButDisablingTheComponentDoesNot) {
  GameObject* parent = world.Create("Parent");
  Host* host = parent->CreateChild("Child")->AddComponent<Host>();
  std::vector<std::string> log;
  int destroyed = 0;
  StartRoutine(host, Steps(&log, &destroyed, [] { return NextFrame(); }));

  host->SetEnabled(false);
  world.Step();
  EXPECT_EQ(log.size(), 2u);  // a disabled behaviour's routines keep running
  host->SetEnabled(true);

  parent->SetActive(false);  // the owner's object leaves the hierarchy
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Scheduler().CountOwnedBy(host), 0u);
  parent->SetActive(true);  // back in the same frame: the routine stays gone
  world.Step(3);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  Host* host = MakeHost();
  host->GetGameObject()->SetActive(false);
  LogCapture capture;
  std::vector<std::string> log;
  int destroyed = 0;
  const RoutineHandle h = StartRoutine(host, Steps(&log, &destroyed, [] { return NextFrame(); }));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(destroyed, 0);  // never started, so no locals were ever made
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
  Host* host = MakeHost();
  int destroyed = 0;
  std::vector<std::string> log;
  auto selfStop = [](Host* h, int* d, std::vector<std::string>* l) -> Routine {
    FrameGuard guard{d};
    co_await NextFrame();
    h->GetGameObject()->SetActive(false);  // stops this very routine while it runs
    l->push_back("still running until the next wait");
    co_await NextFrame();
    l->push_back("never");
  };
  const RoutineHandle h = StartRoutine(host, selfStop(host, &destroyed, &log));
  world.Step();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(destroyed, 1);
  host->GetGameObject()->SetActive(true);
  world.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"still running until the next wait"}));
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesInTheFrameItEnds) {
  Host* host = MakeHost();
  for (const bool waiterFirst : {true, false}) {
    SCOPED_TRACE(waiterFirst ? "waiter started first" : "worker started first");
    std::vector<std::string> log;
    auto worker = [](std::vector<std::string>* l) -> Routine {
      co_await WaitFrames(3);
      l->push_back("worker done");
    };
    auto waiter = [](RoutineHandle* other, std::vector<std::string>* l) -> Routine {
      co_await NextFrame();  // the worker exists from here on
      co_await *other;
      l->push_back("waiter resumed");
    };
    RoutineHandle w;
    if (waiterFirst) {
      StartRoutine(host, waiter(&w, &log));
      w = StartRoutine(host, worker(&log));
    } else {
      w = StartRoutine(host, worker(&log));
      StartRoutine(host, waiter(&w, &log));
    }
    world.Step(2);
    EXPECT_TRUE(log.empty());
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"worker done", "waiter resumed"}));
  }
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsParentAndStopsWithIt) {
  Host* host = MakeHost();
  std::vector<std::string> log;
  int childDestroyed = 0, parentDestroyed = 0;
  const RoutineHandle h = StartRoutine(host, NestedParent(&log, &childDestroyed, &parentDestroyed));
  EXPECT_EQ(log, (std::vector<std::string>{"child start"}));  // started synchronously
  world.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent after child", "child start"}));
  EXPECT_EQ(childDestroyed, 1);
  EXPECT_EQ(Scheduler().CountOwnedBy(host), 2u);  // the child runs under the same owner
  h.Stop();
  EXPECT_EQ(childDestroyed, 2);
  EXPECT_EQ(parentDestroyed, 1);
  EXPECT_EQ(Scheduler().RunningCount(), 0u);
}

// A wait condition that starts routines (growing the scheduler's table) while it runs
// must still see its own captures afterwards. Two pointers: small enough for the function
// to hold them inline, where a table that moved would take them along.
TEST_F(RoutineTest, WaitConditionMayStartRoutines) {
  Host* host = MakeHost();
  int spawned = 0, count = 0;
  auto waiter = [](Host* h, int* spawnedCount) -> Routine {
    co_await WaitUntil([h, spawnedCount] {
      for (int i = 0; i < 200; ++i) StartRoutine(h, CountEvery(WaitSeconds(100.f), spawnedCount));
      return *spawnedCount == 200;
    });
    ++*spawnedCount;
  };
  StartRoutine(host, waiter(host, &spawned));
  StartRoutine(host, CountEvery(NextFrame(), &count));
  world.Step(2);
  EXPECT_EQ(spawned, 201);
  EXPECT_EQ(count, 3);
  StopAllRoutines(host);
  EXPECT_EQ(Scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  Host* host = MakeHost();
  LogCapture capture;
  int destroyed = 0, count = 0;
  auto thrower = [](int* d) -> Routine {
    FrameGuard guard{d};
    co_await NextFrame();
    throw std::runtime_error("magazine jammed");
  };
  const RoutineHandle bad = StartRoutine(host, thrower(&destroyed));
  StartRoutine(host, CountEvery(NextFrame(), &count));
  const RoutineHandle badWait =
      StartRoutine(host, CountEvery(WaitUntil([]() -> bool { throw std::logic_error("bad"); }), &count));
  world.Step(3);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_FALSE(badWait.IsRunning());
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(capture.Contains("Routine: a routine threw and ends: magazine jammed"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  EXPECT_EQ(count, 1 + 1 + 3);  // the counter kept going
}

TEST_F(RoutineTest, RunnerStopsItsRoutinesWhenDestroyed) {
  std::optional<RoutineRunner> runner(std::in_place);
  RoutineRunner other;
  std::vector<std::string> log;
  int destroyed = 0, otherCount = 0;
  const RoutineHandle mine = runner->Start(Steps(&log, &destroyed, [] { return WaitSeconds(5.f); }));
  runner->Start(Steps(&log, &destroyed, [] { return NextFrame(); }));
  other.Start(CountEvery(NextFrame(), &otherCount));
  world.Step();
  EXPECT_EQ(runner->RunningCount(), 2u);
  other.Stop(mine);  // not its routine
  EXPECT_TRUE(mine.IsRunning());
  runner.reset();
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(mine.IsRunning());
  mine.Stop();  // a dead handle is harmless
  world.Step();
  EXPECT_EQ(otherCount, 3);
}

TEST(RoutineTeardown, EngineTeardownDestroysEveryFrame) {
  int destroyed = 0;
  std::vector<std::string> log;
  RoutineRunner runner;  // outlives the engine below
  {
    test::TestWorld local;
    auto* host = local.Create("Host")->AddComponent<Host>();
    StartRoutine(host, Steps(&log, &destroyed, [] { return WaitSeconds(5.f); }));
    runner.Start(Steps(&log, &destroyed, [] { return WaitSeconds(5.f); }));
    local.Step();
  }
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(runner.RunningCount(), 0u);
}

}  // namespace
}  // namespace eng
