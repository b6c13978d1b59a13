/*
 * Checks single tweens from creation to their end, by stepping a test world and comparing the
 * tweened values frame by frame. Creating a tween changes nothing yet; passes of the TweenManager,
 * one per world step, read the start value, move it, and run the update and completion callbacks.
 * Tests hold Tween handles to steer or question a running tween, and these stay harmless after it
 * has ended. Later tests cover value types, transform helpers, and what happens when a target is
 * destroyed or a callback kills tweens in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

// Frames of 1/8 s: exact in binary, so expected values are exact too.
class TweenTest : public ::testing::Test {
 protected:
  test::TestWorld world{0.125f};
  // Gives access to ActiveCount, which shows whether ended tweens have really left the manager and
  // not just stopped moving.
  TweenManager& Manager() { return world.GetEngine().GetSubsystem<TweenManager>(); }
};

TEST_F(TweenTest, LinearTweenFollowsTheFrameClockAndCompletesOnce) {
  float v = 2.f;
  int completed = 0, updates = 0;
  const Tween t = tween::To(v, 4.f, 1.f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
  EXPECT_EQ(v, 2.f);  // nothing moves before the next pass
  for (int frame = 1; frame <= 7; ++frame) {
    world.Step();
    // A quarter of a unit per frame: frame 3 gives 2 + 2 * 3 / 8 = 2.75.
    EXPECT_FLOAT_EQ(v, 2.f + 2.f * frame / 8.f) << "frame " << frame;
  }
  EXPECT_EQ(completed, 0);
  world.Step();
  EXPECT_EQ(v, 4.f);
  EXPECT_EQ(completed, 1);
  // The frame that completes the tween also counts as an update, so 8 frames give 8 calls.
  EXPECT_EQ(updates, 8);
  EXPECT_FALSE(t.IsAlive());
  world.Step(3);
  EXPECT_EQ(completed, 1);
}

TEST(TweenTiming, OneSecondAtFiftyFramesEndsOnFrameFifty) {
  // Builds its own world because the fixture's 1/8 s frames add up exactly and would never show a
  // rounding shortfall. The end needs a small tolerance: a strict comparison would finish on frame
  // 51. Checking frame 49 as well keeps that tolerance below a whole frame.
  test::TestWorld world(0.02f);  // 0.02 in float is a hair short: fifty of them sum to just under 1
  float v = 0.f;
  int completed = 0;
  tween::To(v, 1.f, 1.f).OnComplete([&] { ++completed; });
  world.Step(49);
  EXPECT_EQ(completed, 0);
  EXPECT_LT(v, 1.f);
  world.Step();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(v, 1.f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextPassNotBefore) {
  float v = 0.f;
  std::vector<int> log;
  tween::To(v, 5.f, 0.f).OnComplete([&] {
    log.push_back(1);
    // Made during a pass: it waits for the next one.
    tween::To(v, 9.f, 0.f).OnComplete([&] { log.push_back(2); });
  });
  EXPECT_EQ(v, 0.f);
  // The tween must not depend on time advancing: with a delta of 0 it still has to count as
  // finished.
  Time::SetTimeScale(0.f);  // no game time passes, and still there is nothing left to wait for
  world.Step();
  EXPECT_EQ(v, 5.f);
  EXPECT_EQ(log, std::vector<int>{1});
  world.Step();
  EXPECT_EQ(v, 9.f);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameClockTweensAndRunsRealOnes) {
  float scaled = 0.f, real = 0.f, slow = 0.f;
  tween::To(scaled, 1.f, 1.f).SetEase(Ease::Linear);
  tween::To(real, 1.f, 1.f).SetEase(Ease::Linear).SetClock(TweenClock::Real);
  Time::SetTimeScale(0.f);
  // Four real frames are 0.5 s, half of the real-clock tween, while game time stands still.
  world.Step(4);
  EXPECT_EQ(scaled, 0.f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  Time::SetTimeScale(0.5f);
  tween::To(slow, 1.f, 1.f).SetEase(Ease::Linear);
  // At half speed these four frames add 0.25 s of game time to both game-clock tweens, and a full
  // 0.5 s to the real one, which ends.
  world.Step(4);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(slow, 0.25f);
  EXPECT_EQ(real, 1.f);
}

TEST_F(TweenTest, DelayedAndRelativeTweensReadTheirStartWhenTheyStart) {
  float v = 1.f;
  // Relative means that 10 is added to the start value, and the start is read after the delay.
  // With v changed to 3 in the meantime, the tween runs from 3 to 13, not from 1 to 11.
  tween::To(v, 10.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).SetRelative();
  world.Step();
  EXPECT_EQ(v, 1.f);  // still in its delay
  v = 3.f;            // changed before the start: the tween goes from here
  // Four frames in all are 0.5 s; less the 0.25 s delay, that is half of the duration, hence 3 +
  // 5.
  world.Step(3);
  EXPECT_FLOAT_EQ(v, 3.f + 10.f * 0.5f);
  world.Step(2);
  EXPECT_EQ(v, 13.f);
}

TEST_F(TweenTest, LoopsEndWhereTheirKindSays) {
  // 0 -> 1 over 0.5 s (4 frames a play), linear.
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    int frames;
    float expected;
    bool alive;
  };
  // Divide the frames by 4 to find the play. Incremental after 10 frames: two full plays add 2,
  // half of the third adds 0.5. The endless one has 40 frames in ten plays, and the eleventh runs
  // forward again, one frame in: 0.25.
  const std::vector<Case> cases = {
      {"restart, into the second play", LoopType::Restart, 2, 6, 0.5f, true},
      {"restart, at the end", LoopType::Restart, 2, 8, 1.f, false},
      {"yoyo, on the way back", LoopType::Yoyo, 2, 5, 0.75f, true},
      {"yoyo twice ends at the start", LoopType::Yoyo, 2, 8, 0.f, false},
      {"yoyo three times ends at the end", LoopType::Yoyo, 3, 12, 1.f, false},
      {"incremental, half into the third", LoopType::Incremental, 3, 10, 2.5f, true},
      {"incremental three times", LoopType::Incremental, 3, 12, 3.f, false},
      {"endless yoyo, 41 frames: forward in its eleventh play", LoopType::Yoyo, -1, 41, 0.25f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float v = 0.f;
    int completed = 0;
    const Tween t = tween::To(v, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    world.Step(c.frames);
    EXPECT_FLOAT_EQ(v, c.expected);
    EXPECT_EQ(t.IsAlive(), c.alive);
    EXPECT_EQ(completed, c.alive ? 0 : 1);
    // A negative count loops without end, so the tween never completes, but finished plays are
    // still counted.
    if (c.loops < 0) {
      EXPECT_EQ(t.CompletedLoops(), 10);
    }
    // Some cases are still running here, and they write to the v of this iteration. Without the
    // kill the next case's steps would write through a reference to a variable that is gone.
    t.Kill();
  }
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  float a = 0.f, b = 0.f;
  int aDone = 0, bDone = 0, aKilled = 0, bKilled = 0;
  const Tween ta = tween::To(a, 8.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; }).OnKill([&] { ++aKilled; });
  const Tween tb = tween::To(b, 8.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++bDone; }).OnKill([&] { ++bKilled; });
  world.Step(2);
  ta.Kill();
  tb.Kill(true);
  EXPECT_EQ(a, 2.f);  // left where it was
  EXPECT_EQ(b, 8.f);  // jumped to the end
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
  // OnKill runs for both ways of killing, within the call itself; OnComplete runs just for the
  // kill that completes.
  EXPECT_EQ(aKilled, 1);
  EXPECT_EQ(bKilled, 1);
  world.Step(4);
  EXPECT_EQ(a, 2.f);
  EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, EndedHandleIsInertEvenWhenItsSlotIsReused) {
  float a = 0.f, b = 0.f;
  Tween old = tween::To(a, 1.f, 0.f);
  world.Step(2);  // completed and freed
  ASSERT_FALSE(old.IsAlive());
  // Created after the first tween was freed, so it can take over the same slot. A handle that
  // checked the slot alone would now steer this tween.
  const Tween fresh = tween::To(b, 1.f, 1.f).SetEase(Ease::Linear);
  old.Kill(true);
  old.Pause();
  old.Restart();
  old.SetLoops(-1).SetDelay(5.f).OnComplete([] { FAIL() << "a dead handle reached a tween"; });
  EXPECT_TRUE(fresh.IsAlive());
  world.Step(8);
  // Reaching 1 after exactly 8 frames shows that neither the pause, the delay nor the loops set
  // through the old handle arrived here. That a is still 1 shows the restart did nothing either.
  EXPECT_EQ(b, 1.f);
  EXPECT_EQ(a, 1.f);
}

TEST_F(TweenTest, RewindRestartPauseAndPlay) {
  float v = 0.f;
  int completed = 0;
  // Without auto-kill the tween outlives its completion, which is what makes the later Rewind and
  // Restart possible through the same handle.
  Tween t = tween::To(v, 1.f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completed; });
  world.Step(2);
  t.Pause();
  world.Step(3);
  EXPECT_FLOAT_EQ(v, 0.5f);  // paused time does not count
  t.Play();
  world.Step(2);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsAlive());  // kept: auto-kill is off
  t.Rewind();
  // Rewind writes the start value back at once, without waiting for a pass.
  EXPECT_EQ(v, 0.f);
  world.Step(2);
  EXPECT_EQ(v, 0.f);  // a rewind leaves it paused
  t.Restart();
  world.Step(4);
  EXPECT_EQ(v, 1.f);
  // Completion is reported again after a restart: once per run to the end.
  EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, VectorColourAndRotationValues) {
  Vec3 p{0.f};
  Color c{0.f, 0.f, 0.f, 1.f};
  // The first number is w, so this is the identity rotation.
  Quat q{1.f, 0.f, 0.f, 0.f};
  Vec2 fromGetter{1.f, 1.f};
  tween::To(p, Vec3(8.f, -8.f, 4.f), 1.f).SetEase(Ease::Linear);
  tween::To(c, Color(1.f, 0.5f, 0.f, 0.f), 1.f).SetEase(Ease::Linear);
  tween::To(q, AngleAxis(90.f, axis::Up), 1.f).SetEase(Ease::Linear);
  // Works on a getter and a setter in place of a reference: the start (1, 1) comes from the first,
  // and every new value goes out through the second. Half way to (3, 5) is (2, 3).
  tween::To<Vec2>([&] { return fromGetter; }, [&](const Vec2& v) { fromGetter = v; }, Vec2(3.f, 5.f), 1.f).SetEase(Ease::Linear);
  world.Step(4);
  EXPECT_EQ(p, Vec3(4.f, -4.f, 2.f));
  EXPECT_EQ(c, Color(0.5f, 0.25f, 0.f, 0.5f));
  EXPECT_NEAR(Angle(q, Quat(1.f, 0.f, 0.f, 0.f)), 45.f, 1e-3f);
  EXPECT_EQ(fromGetter, Vec2(2.f, 3.f));
}

TEST_F(TweenTest, CurveEaseShapesTheTween) {
  float v = 0.f;
  // Up to 1 at half time, back to 0 at the end: a there-and-back from one curve.
  const AnimationCurve upAndBack({Keyframe{0.f, 0.f, 0.f, 0.f}, Keyframe{0.5f, 1.f, 0.f, 0.f}, Keyframe{1.f, 0.f, 0.f, 0.f}});
  tween::To(v, 10.f, 1.f).SetEase(upAndBack);
  world.Step(4);
  EXPECT_FLOAT_EQ(v, 10.f);
  world.Step(4);
  // The tween finishes on what the curve gives at its end, here 0, and not on the target value 10.
  // Forcing the target on completion would make v jump.
  EXPECT_FLOAT_EQ(v, 0.f);
}

// --- Transform tweens ------------------------------------------------------------------
TEST_F(TweenTest, TransformTweensMoveRotateAndScale) {
  GameObject* parent = world.Create("Parent");
  parent->GetTransform()->SetPosition(Vec3(10.f, 0.f, 0.f));
  Transform* t = parent->CreateChild("Child")->GetTransform();
  // Move works in world space. The parent stands at x = 10, so a target of x = 10 leaves the
  // child's local x at 0.
  tween::Move(t, Vec3(10.f, 4.f, 0.f), 1.f).SetEase(Ease::Linear);
  tween::Scale(t, 3.f, 1.f).SetEase(Ease::Linear);
  // The turn has to be tweened as angles. As a rotation, 360 degrees equals the start, and
  // interpolating between the two would not move at all.
  tween::LocalRotate(t, Vec3(0.f, 360.f, 0.f), 1.f).SetEase(Ease::Linear).SetRelative();  // one full turn
  world.Step(4);
  EXPECT_NEAR(t->GetPosition().y, 2.f, 1e-5f);
  EXPECT_NEAR(t->GetLocalPosition().x, 0.f, 1e-5f);
  EXPECT_EQ(t->GetLocalScale(), Vec3(2.f));
  EXPECT_NEAR(glm::distance(t->Forward(), -axis::Forward), 0.f, 1e-4f);  // half way round
  world.Step(4);
  EXPECT_NEAR(Angle(t->GetLocalRotation(), Quat(1.f, 0.f, 0.f, 0.f)), 0.f, 1e-2f);
  EXPECT_EQ(t->GetLocalScale(), Vec3(3.f));

  // Takes a rotation instead of angles. The previous tweens have ended, so it starts from no turn
  // and is at -45 degrees half way.
  tween::Rotate(t, EulerToQuat(Vec3(0.f, -90.f, 0.f)), 1.f).SetEase(Ease::Linear);
  world.Step(4);
  EXPECT_NEAR(t->GetEulerAngles().y, -45.f, 1e-2f);
}

TEST_F(TweenTest, PunchAndShakeSwingAroundTheStartAndReturnToIt) {
  // The shake draws random numbers; a fixed seed gives the same swing on every run, so the bounds
  // below cannot fail by chance.
  Random::SetSeed(7);
  Transform* t = world.Create("Gun")->GetTransform();
  t->SetLocalPosition(Vec3(1.f, 2.f, 3.f));
  tween::PunchPosition(t, Vec3(0.f, 0.f, -1.f), 1.f, 4, 0.5f);
  Transform* cam = world.Create("Camera")->GetTransform();
  tween::ShakeRotation(cam, 1.f, Vec3(5.f, 5.f, 0.f), 20);
  float mostBack = 0.f, mostForward = 0.f, widestShake = 0.f;
  // Samples the 7 frames before the end. The eighth, stepped after the loop, completes both
  // tweens.
  for (int i = 0; i < 7; ++i) {
    world.Step();
    const float dz = t->GetLocalPosition().z - 3.f;
    mostBack = std::min(mostBack, dz);
    mostForward = std::max(mostForward, dz);
    const Vec3 e = cam->GetLocalEulerAngles();
    widestShake = std::max({widestShake, std::abs(e.x), std::abs(e.y)});
    EXPECT_NEAR(e.z, 0.f, 1e-3f);  // no strength on that axis
  }
  EXPECT_LT(mostBack, -0.2f);         // kicked along the punch
  EXPECT_GT(mostForward, 0.f);        // and past the start on the way back
  EXPECT_LT(mostForward, -mostBack);  // but less, with elasticity 0.5
  EXPECT_GT(widestShake, 0.5f);
  EXPECT_LE(widestShake, 5.f + 1e-3f);
  world.Step();
  // Compared exactly: the end must put back the stored start, since swinging offsets added up over
  // frames would leave a rounding remainder.
  EXPECT_EQ(t->GetLocalPosition(), Vec3(1.f, 2.f, 3.f));
  EXPECT_NEAR(Angle(cam->GetLocalRotation(), Quat(1.f, 0.f, 0.f, 0.f)), 0.f, 1e-3f);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweens) {
  GameObject* door = world.Create("Door");
  GameObject* lamp = world.Create("Lamp");
  struct Glow : Component {
    float Brightness = 0.f;
  };
  Glow* glow = lamp->AddComponent<Glow>();
  int completed = 0, killed = 0;
  const Tween move = tween::Move(door->GetTransform(), Vec3(0.f, 5.f, 0.f), 1.f).OnComplete([&] { ++completed; });
  // A tween on a plain float cannot tell which object owns it, so SetLink ties it to the
  // component. Without the link it would go on writing into the destroyed Glow. The Move above
  // needs none, as it knows its Transform.
  const Tween fade = tween::To(glow->Brightness, 1.f, 1.f).SetLink(glow).OnKill([&] { ++killed; });
  world.Step(2);
  Destroy(door);
  Destroy(lamp);
  world.Step();  // destroyed at the end of this frame; the tweens notice on the next pass
  world.Step();
  EXPECT_FALSE(move.IsAlive());
  EXPECT_FALSE(fade.IsAlive());
  // Losing the target counts as a kill, not a completion: OnKill runs and OnComplete does not.
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfOneTargetLeavesOthersRunning) {
  GameObject* a = world.Create("A");
  GameObject* b = world.Create("B");
  tween::Move(a->GetTransform(), Vec3(1.f), 1.f);
  tween::Scale(a->GetTransform(), 2.f, 1.f);
  const Tween other = tween::Move(b->GetTransform(), Vec3(1.f), 1.f);
  world.Step();
  // The object stands for the tweens on its transform as well. Passing true completes them, which
  // the scale of 2 confirms after a single frame, and the result is the number of tweens killed.
  EXPECT_EQ(tween::KillTweensOf(a, true), 2);  // by object
  EXPECT_EQ(a->GetTransform()->GetLocalScale(), Vec3(2.f));
  EXPECT_TRUE(other.IsAlive());
  EXPECT_EQ(tween::KillTweensOf(b->GetTransform()), 1);  // by transform
  EXPECT_FALSE(other.IsAlive());
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndOthers) {
  float a = 0.f, b = 0.f;
  // Declared before the callback that captures it and filled in below. No pass runs in between, so
  // the callback never meets the empty handle.
  Tween tb;
  Tween ta = tween::To(a, 1.f, 1.f);
  ta.OnUpdate([&] {
    if (a > 0.2f) {
      // Both kills happen while the manager is in the middle of its pass, one of them on the very
      // tween whose callback is running. The pass has to cope with tweens ending under it.
      ta.Kill();
      tb.Kill(true);
    }
  });
  tb = tween::To(b, 1.f, 1.f);
  world.Step(4);
  EXPECT_FALSE(ta.IsAlive());
  EXPECT_FALSE(tb.IsAlive());
  EXPECT_EQ(b, 1.f);
  // a stays where the callback stopped it, because its own kill did not ask for completion; b was
  // carried to its end.
  EXPECT_LT(a, 0.5f);
}

}  // namespace
}  // namespace eng
