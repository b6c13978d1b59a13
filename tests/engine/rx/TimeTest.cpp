/*
 * Drives timers, frame streams and delaying operators by stepping a test world frame by frame, and
 * checks the exact frame on which each result arrives. Timed work waits in the engine's
 * StreamScheduler, which runs it in its own phase of the frame, so nothing timed fires between
 * steps. The scaled clock follows the time scale and stands still at 0, while the real one keeps
 * going. Several tests also read the scheduler's pending count to show that finished or disposed
 * work leaves nothing behind. The last ones subscribe or dispose with no engine, or with a
 * different one, running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/rx/TimeOperators.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

// At 60 fps a second is 60 frames.
constexpr int kSecond = 60;

TEST_F(WorldTest, TimersAtTimeScaleZeroScaledStopsRealContinues) {
  int scaled = 0, real = 0;
  auto a = Observable::Timer(0.5, StreamClock::Scaled).Subscribe([&](const Unit&) { ++scaled; });
  auto b = Observable::Timer(0.5, StreamClock::Real).Subscribe([&](const Unit&) { ++real; });
  Time::SetTimeScale(0.f);
  world.Step(kSecond);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1.f);
  // None of the frames at scale 0 counted towards the scaled timer, so it still needs its full
  // half second: 29 frames are too few and the 30th fires it.
  world.Step(kSecond / 2 - 1);
  EXPECT_EQ(scaled, 0);
  world.Step(1);
  EXPECT_EQ(scaled, 1);
  world.Step(kSecond);
  EXPECT_EQ(scaled, 1);  // one-shot
}

TEST_F(WorldTest, TimerFiresOnTheFrameItIsDueAndCompletes) {
  int frameFired = -1;
  bool done = false;
  auto s = Observable::Timer(1.0).Subscribe([&](const Unit&) { frameFired = static_cast<int>(Time::FrameCount()); }, [&] { done = true; });
  // Stopping one frame short proves that the timer is not early; the next step proves that it is
  // not late.
  world.Step(kSecond - 1);
  EXPECT_EQ(frameFired, -1);
  world.Step(1);
  EXPECT_EQ(frameFired, kSecond - 1);  // the 60th frame (counted from 0)
  EXPECT_TRUE(done);
  EXPECT_EQ(world.GetEngine().GetSubsystem<StreamScheduler>().PendingCount(), 0u);
}

TEST_F(WorldTest, IntervalCountsAndHalfSpeedHalvesIt) {
  std::vector<int64_t> ticks;
  auto s = Observable::Interval(0.25).Subscribe([&](const int64_t& n) { ticks.push_back(n); });
  world.Step(kSecond);
  EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1, 2, 3}));
  Time::SetTimeScale(0.5f);
  world.Step(kSecond);
  // A quarter second is 15 frames, so the first 60 gave four ticks. At half speed the same 60
  // frames are worth half a second and add only two.
  EXPECT_EQ(ticks.size(), 6u);
  s->Dispose();
  world.Step(kSecond);
  EXPECT_EQ(ticks.size(), 6u);
}

TEST_F(WorldTest, EveryUpdateOncePerFrameEveryFixedUpdateOncePerStep) {
  world.GetEngine().Clock().FixedDeltaTime = 1.f / 30.f;
  int frames = 0, steps = 0;
  auto a = Observable::EveryUpdate().Subscribe([&](const int64_t&) { ++frames; });
  auto b = Observable::EveryFixedUpdate().Subscribe([&](const int64_t&) {
    EXPECT_TRUE(Time::InFixedStep());
    ++steps;
  });
  world.Step(kSecond);
  EXPECT_EQ(frames, kSecond);
  // Steps of 1/30 s at 60 fps come about every second frame. The tolerance of one allows for
  // rounding where the fixed steps are added up.
  EXPECT_NEAR(steps, 30, 1);
  Time::SetTimeScale(0.f);
  const int stepsBefore = steps;
  world.Step(10);
  EXPECT_EQ(steps, stepsBefore);  // no physics steps at time scale 0
  EXPECT_EQ(frames, kSecond + 10);
}

TEST_F(WorldTest, StreamsRunBetweenTickAndRoutinesAndStepsInsideFixedStep) {
  std::vector<std::string> log;
  Engine& engine = world.GetEngine();
  engine.AddHook(FramePhase::Tick, [&] { log.push_back("tick"); });
  engine.AddHook(FramePhase::Routines, [&] { log.push_back("routines"); });
  engine.AddHook(FramePhase::Physics, [&] { log.push_back("physics"); });
  // A fixed step as long as a frame makes one frame hold exactly one step, so each entry appears
  // once in the log.
  engine.Clock().FixedDeltaTime = 1.f / 60.f;
  auto a = Observable::EveryUpdate().Subscribe([&](const int64_t&) { log.push_back("update"); });
  auto b = Observable::EveryFixedUpdate().Subscribe([&](const int64_t&) { log.push_back("step"); });
  world.Step(1);
  // The fixed-step stream runs before the Physics hooks of its step, and the whole step comes
  // before Tick. Update streams then see what Tick did, and routines see what the streams did.
  EXPECT_EQ(log, (std::vector<std::string>{"step", "physics", "tick", "update", "routines"}));
}

TEST_F(WorldTest, SubscriptionDisposedMidFrameNeverFiresAgain) {
  // Both due on the same frame: the first cancels the second before it runs.
  int first = 0, second = 0;
  // Declared ahead of the first timer because that timer's callback refers to it. It is filled in
  // before the world steps, so it is not null when the callback runs.
  DisposablePtr b;
  auto a = Observable::Timer(0.1).Subscribe([&](const Unit&) {
    ++first;
    b->Dispose();
  });
  b = Observable::Timer(0.1).Subscribe([&](const Unit&) { ++second; });
  DisposablePtr self;
  int ticks = 0;
  // Disposes itself from inside its own callback on the third tick; the other 57 frames must not
  // raise the count.
  self = Observable::EveryUpdate().Subscribe([&](const int64_t&) {
    if (++ticks == 3) self->Dispose();
  });
  world.Step(kSecond);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(ticks, 3);
}

TEST_F(WorldTest, WorkScheduledDuringThePassWaitsForTheNextFrame) {
  std::vector<int64_t> log;
  std::vector<DisposablePtr> keep;
  // A delay of 0 is due in the next pass. The inner timer is made during the pass of frame 0 and
  // has to wait for frame 1; were it run in the same pass, work that schedules itself again could
  // keep a frame from ending.
  keep.push_back(Observable::Timer(0).Subscribe([&](const Unit&) {
    log.push_back(Time::FrameCount());
    keep.push_back(Observable::Timer(0).Subscribe([&](const Unit&) { log.push_back(Time::FrameCount()); }));
  }));
  world.Step(3);
  EXPECT_EQ(log, (std::vector<int64_t>{0, 1}));
}

TEST_F(WorldTest, DelayFrameCountsFrames) {
  // A value sent during frame f arrives in the Streams phase of frame f + n.
  Subject<int> s;
  std::vector<std::pair<int, int64_t>> got;
  auto sub = (s | rx::DelayFrame(2)).Subscribe([&](const int& v) { got.emplace_back(v, Time::FrameCount()); });
  world.Step(1);
  s.OnNext(1);  // between frames 0 and 1: counts as frame 1
  world.Step(1);
  s.OnNext(2);  // counts as frame 2
  world.Step(1);
  EXPECT_TRUE(got.empty());
  world.Step(2);
  // The first value counts as sent in frame 1 and arrives in 1 + 2 = 3, the second in 2 + 2 = 4.
  // The three steps before the empty check covered frames 0 to 2.
  EXPECT_EQ(got, (std::vector<std::pair<int, int64_t>>{{1, 3}, {2, 4}}));
}

TEST_F(WorldTest, DelayFrameZeroFromInsideTheStreamsPassWaitsAFrame) {
  Subject<int> s;
  std::vector<int64_t> got;
  auto sub = (s | rx::DelayFrame(0)).Subscribe([&](const int&) { got.push_back(Time::FrameCount()); });
  // Sends from within the Streams phase of frame 0, when a zero delay can no longer be met in that
  // frame without joining the running pass. Take(1) keeps it to a single value.
  auto tick = (Observable::EveryUpdate() | rx::Take(1)).Subscribe([&](const int64_t&) { s.OnNext(0); });
  world.Step(2);
  EXPECT_EQ(got, (std::vector<int64_t>{1}));
}

TEST_F(WorldTest, DelayFrameKeepsOrderAndDisposalDropsPending) {
  Subject<int> s;
  std::vector<int> got;
  auto sub = (s | rx::DelayFrame(1)).Subscribe([&](const int& v) { got.push_back(v); });
  // Both values fall due in the same pass and must come out in the order they went in.
  s.OnNext(1);
  s.OnNext(2);
  world.Step(2);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  s.OnNext(3);
  // The 3 is still waiting in the scheduler. Disposing removes that entry as well as the
  // subscription to the subject.
  sub->Dispose();
  world.Step(3);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  EXPECT_EQ(world.GetEngine().GetSubsystem<StreamScheduler>().PendingCount(), 0u);
  EXPECT_FALSE(s.HasObservers());
}

TEST_F(WorldTest, DelayOnTheScaledClock) {
  Subject<int> s;
  std::vector<int> got;
  bool done = false;
  auto sub = (s | rx::Delay(0.5)).Subscribe([&](const int& v) { got.push_back(v); }, [&] { done = true; });
  s.OnNext(1);
  // The source completes before its value is due. Completion is held back as well, so the waiting
  // value is still delivered instead of being cut off.
  s.OnCompleted();
  Time::SetTimeScale(0.f);
  world.Step(kSecond);
  EXPECT_TRUE(got.empty());
  Time::SetTimeScale(1.f);
  world.Step(kSecond / 2);
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_TRUE(done);
}

TEST_F(WorldTest, ThrottleReArmsOnEveryHit) {
  // A ban: each hit restarts a one-second timer; the ban lifts a second after the last hit.
  Subject<int> hits;
  std::vector<std::pair<int, int64_t>> lifted;
  auto sub = (hits | rx::Throttle(1.0)).Subscribe([&](const int& v) { lifted.emplace_back(v, Time::FrameCount()); });
  hits.OnNext(1);
  world.Step(kSecond / 2);
  hits.OnNext(2);
  world.Step(kSecond / 2);
  hits.OnNext(3);
  // The last hit came after 60 frames, and its own full second runs from there: nothing for 59
  // frames, then the 3 on the next. The 1 and 2 were replaced while waiting and are never
  // delivered.
  world.Step(kSecond - 1);
  EXPECT_TRUE(lifted.empty());
  world.Step(1);
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_EQ(lifted[0].first, 3);
  world.Step(2 * kSecond);
  EXPECT_EQ(lifted.size(), 1u);
}

TEST_F(WorldTest, ThrottleWhereTrueAfterASecondFalseAtOnce) {
  ReactiveProperty<bool> aiming(false);
  std::vector<std::pair<bool, int64_t>> out;
  auto sub = (aiming | rx::ThrottleWhere([](bool b) { return b; }, 1.0)).Subscribe([&](const bool& v) { out.emplace_back(v, Time::FrameCount()); });
  ASSERT_EQ(out.size(), 1u);  // the property's current false passes at once
  aiming.SetValue(true);
  world.Step(kSecond / 2);
  aiming.SetValue(false);  // too early: the pending true is dropped
  // This false passes although the true before it never came out, so the output holds two false
  // values in a row. Code behind this operator cannot rely on the values alternating.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_FALSE(out[1].first);
  aiming.SetValue(true);
  // The second true starts a fresh second; the 30 frames the dropped one had waited are not
  // credited to it.
  world.Step(kSecond - 1);
  EXPECT_EQ(out.size(), 2u);
  world.Step(1);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_TRUE(out[2].first);
  aiming.SetValue(false);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_FALSE(out[3].first);
}

TEST_F(WorldTest, ThrottleOnRealTimeIgnoresTimeScale) {
  Subject<int> s;
  int got = 0;
  auto sub = (s | rx::Throttle(0.5, StreamClock::Real)).Subscribe([&](const int&) { ++got; });
  Time::SetTimeScale(0.f);
  s.OnNext(1);
  world.Step(kSecond);
  EXPECT_EQ(got, 1);
}

TEST_F(WorldTest, DisposalStopsEverything) {
  Subject<int> s;
  ReactiveProperty<bool> flag(false);
  int calls = 0;
  // Takes any argument type, since the streams below carry Unit, int, int64_t and bool.
  auto count = [&](const auto&) { ++calls; };
  CompositeDisposable lifetime;
  lifetime += Observable::Timer(0.5).Subscribe(count);
  lifetime += Observable::Interval(0.1, StreamClock::Real).Subscribe(count);
  lifetime += Observable::EveryUpdate().Subscribe(count);
  lifetime += Observable::EveryFixedUpdate().Subscribe(count);
  lifetime += (s | rx::DelayFrame(3)).Subscribe(count);
  lifetime += (s | rx::Delay(0.2)).Subscribe(count);
  lifetime += (s | rx::Throttle(0.2)).Subscribe(count);
  // Skip(1) swallows the property's current false, which would otherwise pass at once and spoil
  // the expected count of zero.
  lifetime += (flag | rx::Skip(1) | rx::ThrottleWhere([](bool b) { return b; }, 0.2)).Subscribe(count);
  // Gives the delaying operators something to hold, so that disposal has pending values to drop
  // and not just idle subscriptions. No frame has run yet, so nothing could have fired.
  s.OnNext(1);
  flag.SetValue(true);
  auto& scheduler = world.GetEngine().GetSubsystem<StreamScheduler>();
  EXPECT_GT(scheduler.PendingCount(), 0u);
  lifetime.Dispose();
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  world.Step(kSecond);
  s.OnNext(2);
  world.Step(kSecond);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(s.HasObservers());
  EXPECT_FALSE(flag.HasObservers());
}

// Cancelled work leaves its list lazily; until then it must neither run nor count, and
// what it holds goes at once.
TEST_F(WorldTest, CancelledWorkNeverRunsAndLetsGoOfItsCaptures) {
  auto& scheduler = world.GetEngine().GetSubsystem<StreamScheduler>();
  // Each action copies this pointer, so its use count shows how many captures are still alive. A
  // count of 1 means only this variable is left.
  auto held = std::make_shared<int>(0);
  int runs = 0;
  std::vector<StreamScheduler::WorkId> ids;
  for (int i = 0; i < 300; ++i)  // more than a list keeps dead entries for between passes
    ids.push_back(scheduler.AfterSeconds(0.1, StreamClock::Scaled, [held, &runs] { ++runs; }));
  // Each kind of work adds a different amount: 1 for the cancelled batch, 10 and 100 for the work
  // cancelled inside the pass, 1000 for this one. A wrong total therefore tells which of them ran.
  const auto kept = scheduler.AfterFrames(1, [&runs] { runs += 1000; });
  for (auto id : ids) scheduler.Cancel(id);
  EXPECT_EQ(held.use_count(), 1) << "the cancelled actions' captures are gone";
  EXPECT_EQ(scheduler.PendingCount(), 1u);
  // Cancelled from inside a pass: work added in that pass, and work of the pass itself.
  StreamScheduler::WorkId added = 0, later = 0;
  later = scheduler.AfterFrames(2, [&runs] { runs += 100; });
  // Runs in the first pass. It cancels one entry made moments earlier in that same pass and one
  // that was already waiting for a later frame, which are different states for the scheduler to
  // handle.
  scheduler.AfterFrames(0, [&] {
    added = scheduler.AfterFrames(0, [&runs] { runs += 10; });
    scheduler.Cancel(added);
    scheduler.Cancel(later);
  });
  world.Step(30);
  EXPECT_EQ(runs, 1000) << "only the work left standing ran";
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  scheduler.Cancel(kept);  // already done: nothing to find
}

TEST(StreamSchedulerLifetime, StaleSubscriptionsNeverTouchALaterEngine) {
  // A throttle left pending when its engine goes, disposed under the next engine, must not
  // cancel that engine's timers.
  Subject<int> s;
  DisposablePtr stale;
  {
    test::TestWorld first;
    stale = (s | rx::Throttle(1.0)).Subscribe([](const int&) {});
    s.OnNext(1);
    first.Step(1);
  }
  // Created only after the block has destroyed the first world, so the two engines never exist
  // together.
  test::TestWorld second;
  int fired = 0;
  auto timer = Observable::Timer(0.1).Subscribe([&](const Unit&) { ++fired; });
  // The new timer is already pending at this point. If this disposal reached the second engine's
  // scheduler and hit it, `fired` would stay 0.
  stale->Dispose();
  second.Step(10);
  EXPECT_EQ(fired, 1);
}

TEST(StreamSchedulerLifetime, TimedStreamsWithoutAnEngineStaySilentAndSaySo) {
  // The rest means nothing if an earlier test left an engine alive, so this stops the test at
  // once.
  ASSERT_FALSE(Engine::Exists());
  LogCapture capture;
  int calls = 0;
  // Even a zero delay does not call back on the spot. Without an engine the value is dropped, but
  // the handle returned is not null and can be disposed as usual.
  auto sub = Observable::Timer(0).Subscribe([&](const Unit&) { ++calls; });
  Subject<int> s;
  auto delayed = (s | rx::DelayFrame(1)).Subscribe([&](const int&) { ++calls; });
  s.OnNext(1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(capture.Contains("Rx: a timed stream was used with no engine running"));
  sub->Dispose();
  delayed->Dispose();
}

TEST(StreamSchedulerLifetime, DisposablesOutliveTheEngine) {
  DisposablePtr sub;
  {
    test::TestWorld world;
    sub = Observable::Interval(0.1).Subscribe([](const int64_t&) {});
    world.Step(10);
  }
  sub->Dispose();  // the scheduler is gone; this must be a no-op
}

}  // namespace
}  // namespace eng
