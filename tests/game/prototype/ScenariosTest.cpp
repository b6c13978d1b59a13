// Scenario sequences and the movement pieces their steps use, on small fixtures: steps in
// order with their waits and pauses, a step that is not waited for, breaking off, looping;
// the path follower's speed blends and a stop from a standstill; the look rotator's turn.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/routine/Routine.h"
#include "game/prototype/CommonScenario.h"
#include "game/prototype/Configs.h"
#include "game/prototype/EnemyAgentOwner.h"
#include "game/prototype/LookRotator.h"
#include "game/prototype/ScenariosSequence.h"
#include "tests/support/TestWorld.h"

namespace game::proto {
namespace {

using Log = std::vector<std::string>;

// A step that writes when it starts, when its own work (some frames) is done and when its
// pause has passed, and when it is reset.
class RecordingStep final : public CommonScenario {
 public:
  RecordingStep() = default;
  // The wait flag and the pause go into the base class's fields, while the frame count is this
  // step's own work.
  RecordingStep(Log* log, std::string name, int frames, bool wait, float delayAfter) : _log(log), _name(std::move(name)), _frames(frames) {
    _wait = wait;
    _delayAfter = delayAfter;
  }
  // The three entries show how far a step came before it was broken off: "work" without "end"
  // means it stopped in the pause.
  eng::Routine GetRoutine() override {
    _log->push_back(_name + " start");
    // Control goes back to the world here for the given number of frames. A step stopped during
    // them never writes "work".
    co_await eng::WaitFrames(_frames);
    _log->push_back(_name + " work");
    co_await CommonTail();
    _log->push_back(_name + " end");
  }
  void Reset() override { _log->push_back(_name + " reset"); }
  std::string Label() const override { return _name; }

 private:
  Log* _log = nullptr;
  std::string _name;
  int _frames = 1;
};

class ScenariosTest : public eng::test::WorldTest {
 protected:
  struct Step {
    std::string name;
    int frames;
    bool wait;
    float delayAfter;
  };
  ScenariosSequence* MakeSequence(std::initializer_list<Step> steps, bool loop = false) {
    eng::GameObject* root = world.Create("Sequence");
    // The children are made in the order of the list, which is the order they run in. The sequence
    // is added after them, so they are in place whenever it looks for its steps.
    for (const Step& s : steps) root->CreateChild(s.name)->AddComponent<RecordingStep>(&log, s.name, s.frames, s.wait, s.delayAfter);
    auto* sequence = root->AddComponent<ScenariosSequence>();
    sequence->SetLoop(loop);
    return sequence;
  }
  // Index of an entry in the log (-1 when missing).
  int At(const std::string& entry) const {
    // Finds the first match only, so in a loop it gives the entry of the first pass.
    const auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
  }
  Log log;
};

TEST_F(ScenariosTest, WaitedStepsRunInOrderEachEndingWithItsPauseOfAtLeastAFrame) {
  ScenariosSequence* sequence = MakeSequence({{"a", 2, true, 0.f}, {"b", 1, true, 0.5f}, {"c", 1, true, 0.f}});
  sequence->Run();
  EXPECT_EQ(log, (Log{"a start"})) << "the first step starts at once";
  // Step a works for two frames and pauses for one, so b starts on the third.
  world.Step(2);
  EXPECT_EQ(log.back(), "a work");
  world.Step();
  EXPECT_EQ(log.back(), "b start") << "a pause below 0.001 s still costs one frame";
  world.Step(2);
  EXPECT_EQ(log.back(), "b work");
  // The cast rounds down to whole frames, which keeps this wait under b's half second. The next
  // 0.1 s brings the total to about 0.55 s.
  world.Step(static_cast<int>(0.45f / world.Dt()));
  EXPECT_EQ(log.back(), "b work") << "b's half second has not passed";
  world.Step(static_cast<int>(0.1f / world.Dt()));
  // Searched for in the whole log instead of read from its end, as c may have gone further by now.
  EXPECT_GE(At("c start"), 0);
  world.Step(5);
  EXPECT_EQ(log.back(), "c end");
  EXPECT_TRUE(sequence->IsRunning()) << "a finished sequence counts as running until broken";
  // Runs stays at 1 because the sequence still counts as running. Only after Break does a new Run
  // start it again and raise the count to 2.
  sequence->Run();
  EXPECT_EQ(sequence->Runs(), 1) << "and running it again only warns";
  sequence->Break();
  EXPECT_FALSE(sequence->IsRunning());
  sequence->Run();
  EXPECT_EQ(sequence->Runs(), 2);
}

TEST_F(ScenariosTest, AStepNotWaitedForOverlapsTheNextAndBreakingStopsBothAndResetsAll) {
  // The first step is not waited for, so both start within Run. The second is waited for and takes
  // 100 frames, so the third is out of reach when Break comes after 10.
  ScenariosSequence* sequence = MakeSequence({{"long", 100, false, 0.f}, {"short", 100, true, 0.f}, {"never", 1, true, 0.f}});
  sequence->Run();
  EXPECT_EQ(log, (Log{"long start", "short start"})) << "the sequence goes on without waiting";
  world.Step(10);
  sequence->Break();
  // Twice the 100 frames of work either step needs, so one that was still alive would have written
  // "work" by now.
  world.Step(200);
  EXPECT_EQ(At("long work"), -1) << "the step left running is stopped too";
  EXPECT_EQ(At("short work"), -1);
  EXPECT_EQ(At("never start"), -1);
  // Breaking resets the steps that never started as well.
  for (const char* name : {"long reset", "short reset", "never reset"}) EXPECT_GE(At(name), 0) << name;
  sequence->Break();  // not running: only a warning
  EXPECT_FALSE(sequence->IsRunning());
}

TEST_F(ScenariosTest, ALoopStartsAgainFromTheFirstStep) {
  ScenariosSequence* sequence = MakeSequence({{"a", 1, true, 0.f}, {"b", 1, true, 0.f}}, true);
  sequence->Run();
  world.Step(12);  // each step: a frame of work, a frame of pause
  // A step takes 2 frames and a pass 4. In 12 frames a starts at frames 0, 4, 8 and 12, and b at
  // 2, 6 and 10.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a start"), 4);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b start"), 3);
  // A loop of steps nothing waits for hands the frame back each pass.
  Log other;
  // Puts an empty log in place. The first loop is still running and goes on writing to it, which
  // does not matter as only "x start" is counted.
  std::swap(log, other);
  ScenariosSequence* free = MakeSequence({{"x", 5, false, 0.f}}, true);
  free->Run();
  world.Step(3);
  // One start from Run and one for each of the three frames. Without giving the frame back, a pass
  // with nothing to wait for would spin without end.
  EXPECT_EQ(std::count(log.begin(), log.end(), "x start"), 4);
}

class MoverFixture : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    eng::GameObject* o = world.Create("Walker");
    agent = o->AddComponent<eng::NavMeshAgent>();
    owner = o->AddComponent<EnemyAgentOwner>();
    owner->SetConfig(mover);
    owner->Bind(agent, nullptr);
    goal = world.Create("Goal")->GetTransform();
    goal->SetPosition({5, 0, 0});
  }
  MoverConfig mover;
  eng::NavMeshAgent* agent = nullptr;
  EnemyAgentOwner* owner = nullptr;
  eng::Transform* goal = nullptr;
};

TEST_F(MoverFixture, ASpeedBlendIsLinearAndBreakStopsAtOnce) {
  owner->SmoothSpeed(2.f, 1.f);
  world.Step(static_cast<int>(0.5f / world.Dt()));
  // Half of the one-second blend from 0 to 2 gives 1. The tolerance covers the step by which the
  // frames miss the exact half.
  EXPECT_NEAR(agent->GetSpeed(), 1.f, 0.05f);
  world.Step(static_cast<int>(0.6f / world.Dt()));
  // At about 1.1 s the blend is over and has to end exactly on its target.
  EXPECT_FLOAT_EQ(agent->GetSpeed(), 2.f);
  owner->SmoothSpeed(0.f, 1.f);
  // Only a few frames into the blend down, so the speed is still above 0 and the zero after Break
  // is Break's own doing.
  world.Step(5);
  owner->Break();
  EXPECT_EQ(agent->GetSpeed(), 0.f);
  world.Step(60);
  EXPECT_EQ(agent->GetSpeed(), 0.f) << "the blend Break killed does not come back";
}

TEST_F(MoverFixture, AMoveThatCannotGetGoingStopsAtOnceInsteadOfWaitingForever) {
  // No nav mesh here: the agent never moves, so the stop finds a speed of 0.
  const eng::RoutineHandle move = eng::StartRoutine(owner, owner->MoveRoutine(goal, 2.f, true));
  // Read before any world step: the routine runs up to its first wait as soon as it is started,
  // which is why the agent settings are already applied.
  EXPECT_TRUE(owner->IsRunning());
  EXPECT_EQ(agent->GetAcceleration(), mover.AgentAcceleration) << "a first move applies the agent settings";
  EXPECT_EQ(agent->GetStoppingDistance(), mover.StopDistance);
  // The limit of 10 steps is what turns a move that waits forever into a failure.
  ASSERT_TRUE(world.StepUntil([&] { return !move.IsRunning(); }, 10));
  EXPECT_FALSE(owner->IsRunning());
  EXPECT_EQ(agent->GetSpeed(), 0.f);
}

TEST_F(MoverFixture, DeathLeavesTheAgentDisabledAndStill) {
  owner->UpdateVelocityMagnitude(1.5f);
  owner->HandleDeath();
  EXPECT_FALSE(agent->IsEnabled());
  EXPECT_EQ(agent->GetVelocity(), eng::Vec3(0.f));
  EXPECT_FALSE(owner->IsRunning());
  EXPECT_FALSE(owner->IsMoving());
}

TEST(LookRotatorTest, TurnsFlatTowardTheTargetOverItsDuration) {
  eng::test::TestWorld world;
  eng::GameObject* body = world.Create("Body");
  auto* rotator = body->AddComponent<LookRotator>();
  eng::Transform* target = world.Create("Target")->GetTransform();
  target->SetPosition({10, 3, 0});  // to the right, and higher (ignored)
  int updates = 0;
  bool completed = false;
  const eng::RoutineHandle turn = eng::StartRoutine(
      rotator, rotator->RotateRoutine(body->GetTransform(), body->GetTransform(), target, 1.f, [&] { ++updates; }, [&] { completed = true; }));
  world.Step(static_cast<int>(0.5f / world.Dt()));
  const float yaw = body->GetTransform()->GetEulerAngles().y;
  // The body turns from facing along z to facing along x, so from yaw 0 to 90. The wide band from
  // 10 to 80 leaves the shape of the turn open.
  EXPECT_GT(yaw, 10.f);
  EXPECT_LT(yaw, 80.f) << "half way through, part of the way round";
  EXPECT_TRUE(turn.IsRunning());
  world.Step(static_cast<int>(0.6f / world.Dt()));
  EXPECT_FALSE(turn.IsRunning());
  EXPECT_TRUE(completed);
  // The update callback has to run again and again during the turn, not just once at its end.
  EXPECT_GT(updates, 20);
  const eng::Vec3 forward = body->GetTransform()->Forward();
  // With its height of 3 kept, the direction to the target would have a y of 3 / 10.44 = 0.29 and
  // an x of 0.96, so both checks would fail.
  EXPECT_NEAR(forward.x, 1.f, 1e-3f);
  EXPECT_NEAR(forward.y, 0.f, 1e-3f) << "the height difference is removed";
}

}  // namespace
}  // namespace game::proto
