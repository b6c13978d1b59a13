/*
 * Checks how a Sequence lays tweens, intervals and callbacks on one timeline and plays them as a
 * unit. Each test builds its sequence first and then steps the world, because a sequence takes no
 * more tweens once it has started. From then on the sequence drives its children: looping,
 * killing, delay and clock are set on the outside and reach the tweens within. Values are read
 * through references to locals and compared at frame times that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using Log_ = std::vector<std::string>;

// Frames of 1/8 s, exact in binary.
class SequenceTest : public ::testing::Test {
 protected:
  test::TestWorld world{0.125f};
  // Linear, so that a value at a given frame is simple arithmetic. The tween writes through the
  // reference, so v has to outlive it or the last step of the world.
  static Tween Linear(float& v, float end, float duration) { return tween::To(v, end, duration).SetEase(Ease::Linear); }
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksLayOutOneTimeline) {
  float a = 0.f, b = 0.f, c = 0.f;
  Log_ log;
  Sequence s = tween::MakeSequence();
  // Join shares the start of the tween appended before it and Append goes to the end of the
  // timeline. InsertCallback leaves that end alone, so the final callback lands at 2.5 s, together
  // with the end of c.
  s.Append(Linear(a, 1.f, 1.f))                                             // 0 .. 1
      .Join(Linear(b, 1.f, 0.5f))                                           // 0 .. 0.5
      .AppendInterval(0.5f)                                                 // .. 1.5
      .Append(Linear(c, 1.f, 1.f).OnComplete([&] { log.push_back("c"); }))  // 1.5 .. 2.5
      .InsertCallback(0.5f, [&] { log.push_back("at 0.5"); })
      .AppendCallback([&] { log.push_back("end"); });
  s.OnComplete([&] { log.push_back("sequence"); });
  EXPECT_EQ(s.Duration(), 2.5f);

  world.Step(4);  // 0.5 s
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 1.f);
  EXPECT_EQ(log, Log_{"at 0.5"});
  world.Step(8);  // 1.5 s: c is about to start
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(c, 0.f);
  world.Step(4);
  EXPECT_EQ(c, 0.5f);
  world.Step(4);
  EXPECT_EQ(c, 1.f);
  // Three things fall on 2.5 s, and their order is fixed: the child's own completion, then the
  // callback appended after it, then the completion of the whole sequence.
  EXPECT_EQ(log, (Log_{"at 0.5", "c", "end", "sequence"}));
  EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTest, ChainedTweensOfOneValueLoopBackToTheFirstStart) {
  // 0 -> 1 then on to 3 (the second reads its start, 1, when it starts), twice.
  struct Case {
    const char* name;
    LoopType type;
    // Expected v after each further 0.25 s. At 1 s, where the first loop ends, restart already
    // shows the start of the next loop (0) while yoyo shows the turning point (3). The last
    // restart loop has no successor and stays at 3.
    std::vector<float> everyQuarterSecond;
  };
  const std::vector<Case> cases = {
      {"restart", LoopType::Restart, {0.5f, 1.f, 2.f, 0.f, 0.5f, 1.f, 2.f, 3.f}},
      {"yoyo", LoopType::Yoyo, {0.5f, 1.f, 2.f, 3.f, 2.f, 1.f, 0.5f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float v = 0.f;
    Sequence s = tween::MakeSequence();
    // Both tweens drive v, so v stands at 3 when the first loop is over. Restarting correctly
    // depends on the first tween going back to the 0 it captured, not reading v again.
    s.Append(Linear(v, 1.f, 0.5f)).Append(Linear(v, 3.f, 0.5f));
    s.SetLoops(2, c.type);
    for (size_t i = 0; i < c.everyQuarterSecond.size(); ++i) {
      world.Step(2);
      EXPECT_FLOAT_EQ(v, c.everyQuarterSecond[i]) << "at " << 0.25f * static_cast<float>(i + 1) << " s";
    }
    EXPECT_FALSE(s.IsAlive());
  }
}

TEST_F(SequenceTest, CallbacksFireEachTimeThePlayheadCrossesThem) {
  // A callback at 0, a tween to 0.5, a callback at 0.5, a rest to 1; played three times.
  struct Case {
    const char* name;
    LoopType type;
    // Expected counts for the callback at 0, the callback at 0.5 and the completion of the tween.
    // In the yoyo case the turn at 2 s counts as one crossing of the start, not one for arriving
    // and one for leaving.
    int first, middle, inner;
  };
  const std::vector<Case> cases = {
      {"restart: every loop from the top", LoopType::Restart, 3, 3, 3},
      // Forward, back, forward: the middle is crossed three times, the start reached going
      // back once more, and the tween completes only when played forward.
      {"yoyo", LoopType::Yoyo, 2, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float v = 0.f;
    int first = 0, middle = 0, inner = 0, done = 0;
    Sequence s = tween::MakeSequence();
    s.AppendCallback([&] { ++first; })
        .Append(Linear(v, 1.f, 0.5f).OnComplete([&] { ++inner; }))
        .AppendCallback([&] { ++middle; })
        .AppendInterval(0.5f);
    s.SetLoops(3, c.type).OnComplete([&] { ++done; });
    // Three loops of 1 s, 8 frames each. The third yoyo loop runs forward, so both kinds finish
    // with v at 1.
    world.Step(24);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(middle, c.middle);
    EXPECT_EQ(inner, c.inner);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(v, 1.f);
  }
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweensAndCanCompleteThem) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "completing" : "not completing");
    float a = 0.f, b = 0.f;
    int done = 0;
    Tween ta = Linear(a, 1.f, 1.f);
    Tween tb = Linear(b, 1.f, 1.f);
    Sequence s = tween::MakeSequence();
    s.Append(ta).Append(tb).OnComplete([&] { ++done; });
    // At 0.5 s ta is half way and tb has not started. Completing must therefore also carry a tween
    // that never ran to its end value.
    world.Step(4);
    s.Kill(complete);
    EXPECT_FALSE(ta.IsAlive());
    EXPECT_FALSE(tb.IsAlive());
    EXPECT_EQ(a, complete ? 1.f : 0.5f);
    EXPECT_EQ(b, complete ? 1.f : 0.f);
    EXPECT_EQ(done, complete ? 1 : 0);
    world.Step(20);
    EXPECT_EQ(b, complete ? 1.f : 0.f);
  }
}

TEST_F(SequenceTest, EmptyTimelineOfCallbacksRunsOnTheNextPass) {
  Log_ log;
  const Sequence s =
      tween::MakeSequence().AppendCallback([&] { log.push_back("one"); }).AppendCallback([&] { log.push_back("two"); });
  // The timeline has no length, yet building it runs nothing: the callbacks wait for a pass and
  // then fire in the order they were appended.
  EXPECT_TRUE(log.empty());
  world.Step();
  EXPECT_EQ(log, (Log_{"one", "two"}));
  EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyRunOrBelongElsewhere) {
  float v = 0.f, w = 0.f;
  const Tween running = Linear(v, 1.f, 1.f);
  world.Step();
  const Tween fresh = Linear(w, 1.f, 1.f);
  Sequence first = tween::MakeSequence();
  Sequence second = tween::MakeSequence();
  LogCapture capture;
  first.Append(running);  // started on its own already
  first.Append(fresh);
  second.Append(fresh);  // already in `first`
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
  // A refused tween adds no time: the 1 s here comes from `fresh` alone, and `second` stays empty.
  EXPECT_EQ(first.Duration(), 1.f);
  EXPECT_EQ(second.Duration(), 0.f);
  world.Step();
  first.Append(Linear(v, 2.f, 1.f));  // the sequence has started
  EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
  EXPECT_EQ(first.Duration(), 1.f);
}

TEST_F(SequenceTest, DestroyedTargetKillsOnlyItsTweenInsideTheSequence) {
  GameObject* crate = world.Create("Crate");
  float v = 0.f;
  int done = 0;
  const Tween move = tween::Move(crate->GetTransform(), Vec3(0.f, 2.f, 0.f), 1.f);
  Sequence s = tween::MakeSequence();
  s.Append(move).Join(Linear(v, 1.f, 1.f)).OnComplete([&] { ++done; });
  world.Step(2);
  Destroy(crate);
  // Frames 3 to 8 complete the 1 s timeline: losing one child neither shortens it nor stops the
  // joined tween, and the sequence still completes.
  world.Step(6);
  EXPECT_FALSE(move.IsAlive());
  EXPECT_EQ(v, 1.f);
  EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, NestedSequenceDelayAndRealClock) {
  float x = 0.f;
  Sequence inner = tween::MakeSequence();
  inner.Append(Linear(x, 1.f, 0.5f));
  Sequence outer = tween::MakeSequence();
  outer.AppendInterval(0.25f).Append(inner);
  // Set on the outer sequence alone. With the time scale at 0, `inner` can advance only because it
  // runs on its parent's clock.
  outer.SetDelay(0.25f).SetClock(TweenClock::Real);
  Time::SetTimeScale(0.f);
  world.Step(4);  // 0.25 s delay, 0.25 s interval
  EXPECT_EQ(x, 0.f);
  world.Step(2);
  EXPECT_EQ(x, 0.5f);
  world.Step(2);
  EXPECT_EQ(x, 1.f);
  EXPECT_FALSE(outer.IsAlive());
  EXPECT_FALSE(inner.IsAlive());
}

}  // namespace
}  // namespace eng
