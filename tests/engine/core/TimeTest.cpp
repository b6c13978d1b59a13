/*
 * Checks how the time given to a frame turns into game time, fixed steps and hook calls. A
 * StepCounter tallies the fixed and per-frame updates it gets while the tests step the engine by
 * chosen amounts. Scale and fixed step are set through static functions on Time, not on the engine
 * that is stepped.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

struct StepCounter : Component {
  int fixed = 0, updates = 0;
  void OnFixedStep() override { ++fixed; }
  void OnUpdate() override { ++updates; }
};

TEST_F(WorldTest, FixedStepsFollowScaledTime) {
  auto* c = world.Create("C")->AddComponent<StepCounter>();
  Time::SetFixedDeltaTime(0.02f);
  world.GetEngine().Step(0.1f);  // five steps of 0.02
  EXPECT_EQ(c->fixed, 5);
  Time::SetTimeScale(0.5f);
  world.GetEngine().Step(0.1f);  // half the game time: 0.05 -> two steps, 0.01 left over
  EXPECT_EQ(c->fixed, 7);
  EXPECT_NEAR(Time::DeltaTime(), 0.05f, 1e-6f);
  EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.1f, 1e-6f);
}

TEST_F(WorldTest, TimeScaleZeroAndZeroFixedStepRunNoPhysics) {
  auto* c = world.Create("C")->AddComponent<StepCounter>();
  Time::SetTimeScale(0.f);
  const double before = Time::TimeSinceStart();
  world.Step(10);
  EXPECT_EQ(c->fixed, 0);
  EXPECT_EQ(c->updates, 10) << "frames still run";
  EXPECT_EQ(Time::TimeSinceStart(), before);
  EXPECT_GT(Time::UnscaledTime(), 0.1);
  Time::SetTimeScale(1.f);
  // With a step of 0 no number of steps could ever use up the frame's time, so the engine has to
  // run none at all.
  Time::SetFixedDeltaTime(0.f);
  world.Step(10);
  EXPECT_EQ(c->fixed, 0);
}

TEST_F(WorldTest, HitchIsCappedSoStepsNeverSpiral) {
  auto* c = world.Create("C")->AddComponent<StepCounter>();
  Time::SetFixedDeltaTime(0.02f);
  world.GetEngine().Step(5.f);  // a five-second stall
  // The five seconds are cut to a third of a second; at 0.02 a step that is 16.67, so 16 whole
  // steps fit, and the range below also accepts 17.
  EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.f / 3.f, 1e-6f);
  EXPECT_LE(c->fixed, 17);
  EXPECT_GE(c->fixed, 16);
  Time::SetTimeScale(-3.f);  // nonsense scales are clamped, never negative time
  EXPECT_EQ(Time::TimeScale(), 0.f);
}

TEST_F(WorldTest, FrameCounterAndHooksRunInPhaseOrder) {
  std::vector<int> order;
  auto& e = world.GetEngine();
  // Added out of order on purpose: the phase decides first, Input before Tick before Tweens, and
  // within Tick the order number does, -5 before 5.
  e.AddHook(FramePhase::Tweens, [&] { order.push_back(3); });
  e.AddHook(FramePhase::Input, [&] { order.push_back(1); });
  e.AddHook(FramePhase::Tick, [&] { order.push_back(2); }, 5);
  const HookId early = e.AddHook(FramePhase::Tick, [&] { order.push_back(0); }, -5);
  const int64_t frame = Time::FrameCount();
  world.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(Time::FrameCount(), frame + 1);
  e.RemoveHook(early);
  order.clear();
  world.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace eng
