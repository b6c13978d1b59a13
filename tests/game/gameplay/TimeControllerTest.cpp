/*
 * Checks how TimeController blends zoom, breath hold, explosion, final bullet, freeze and pause
 * into the engine's global time scale and physics step. The fixture initializes one controller
 * over a fixed config; tests set its inputs and read the result back from eng::Time. Plain weights
 * and stops show at once, while breath and explosion run on real time and need the world stepped.
 * The last test drives the controller through a project container with a level child, to see that
 * ending a level puts its inputs back at rest.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "game/gameplay/TimeController.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// The five scales all differ, so a reading tells which input produced it. The explosion timeline
// adds up to 0.5 + 0.25 + 0.5 + 0.25 = 1.5 s: hold at 0.2, ease to 0.6, hold, ease back to 1.
TimeConfig MakeConfig() {
  TimeConfig c;
  c.ZoomedTimeScale = 0.5f;
  c.FinalBulletTimeScale = 0.1f;
  c.BreathHoldTimeScale = 0.3f;
  c.BreathHoldTweenDuration = 0.5f;
  c.ExplosionTimeScale1 = 0.2f;
  c.ExplosionTimeScale1Duration = 0.5f;
  c.ExplosionTimeScale1TweenDuration = 0.25f;
  c.ExplosionTimeScale2 = 0.6f;
  c.ExplosionTimeScale2Duration = 0.5f;
  c.ExplosionTimeScale2TweenDuration = 0.25f;
  return c;
}

class TimeControllerTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    // Read before the controller starts, because the controller rescales this global value and the
    // tests compare against the unscaled step.
    base = eng::Time::FixedDeltaTime();
    time.Initialize();
  }
  void TearDown() override { time.Dispose(); }
  // Steps until `seconds` of real time have passed.
  void RunReal(float seconds) { world.Step(static_cast<int>(seconds / world.Dt() + 0.5f)); }

  // Must stay declared ahead of time, which is constructed from it.
  TimeConfig config = MakeConfig();
  TimeController time{config};
  float base = 0.f;
};

// Each weight pulls the scale from the result so far towards its own target. Half zoom gives 1 +
// (0.5 - 1) * 0.5 = 0.75. Full zoom gives 0.5, and a half final bullet then goes half-way on to
// 0.1, which is 0.3; applied in the other order the result would be 0.5. Weights of 2 and -1 count
// as 1 and 0.
TEST_F(TimeControllerTest, InputsBlendInTheirFixedOrderAndStopsWin) {
  struct Case {
    const char* name;
    float zoom, finalBullet;
    bool freeze, pause;
    float scale;
  } cases[] = {
      {"at rest", 0.f, 0.f, false, false, 1.f},
      {"half zoom", 0.5f, 0.f, false, false, 0.75f},
      {"full zoom", 1.f, 0.f, false, false, 0.5f},
      {"final bullet overrides zoom", 1.f, 1.f, false, false, 0.1f},
      {"half final bullet over full zoom", 1.f, 0.5f, false, false, 0.3f},
      {"weights clamp", 2.f, -1.f, false, false, 0.5f},
      {"freeze", 0.5f, 0.f, true, false, 0.f},
      {"pause", 0.f, 1.f, false, true, 0.f},
  };
  // Every pass sets the four inputs again, so no case inherits anything from the one before. There
  // is no step between setting and reading: the setters take effect immediately.
  for (const Case& c : cases) {
    time.SetZoom_t(c.zoom);
    time.SetFinalBullet_t(c.finalBullet);
    time.SetTimeFreeze(c.freeze);
    c.pause ? time.Pause() : time.Unpause();
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), c.scale) << c.name;
    EXPECT_FLOAT_EQ(eng::Time::FixedDeltaTime(), base * c.scale) << c.name << ": the physics step follows";
  }
}

// Pause and freeze are independent stops, and lifting one leaves the other in force. The zoom
// weight of 0.5 survives both, so 0.75 returns without being set again.
TEST_F(TimeControllerTest, UnpauseAndUnfreezeRestoreTheBlendAtOnce) {
  time.SetZoom_t(0.5f);
  time.Pause();
  time.SetTimeFreeze(true);
  EXPECT_TRUE(time.IsPaused().Value());
  EXPECT_EQ(eng::Time::TimeScale(), 0.f);
  time.Unpause();
  EXPECT_EQ(eng::Time::TimeScale(), 0.f) << "still frozen";
  time.SetTimeFreeze(false);
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.75f);
  EXPECT_FLOAT_EQ(eng::Time::FixedDeltaTime(), base * 0.75f);
}

TEST_F(TimeControllerTest, BreathEasesInRealTimeAndReversesFromWhereItIs) {
  time.SetTimeFreeze(true);  // real time: the ease runs on while the world stands still
  time.SetBreathSloMo(true);
  RunReal(0.25f);
  // The measured value is kept because the reversal starts from it, wherever the frames happened
  // to land.
  const float half = time.Breath_t();
  EXPECT_NEAR(half, 0.5f, 0.05f);
  time.SetBreathSloMo(false);
  // The way back takes the full 0.5 s from about 0.5, so after 0.25 s about 0.25 is left. At the
  // original speed it would already be 0.
  RunReal(0.25f);
  EXPECT_NEAR(time.Breath_t(), half * 0.5f, 0.05f) << "back from where it was, over the whole duration";
  RunReal(0.3f);
  EXPECT_EQ(time.Breath_t(), 0.f);
  time.SetTimeFreeze(false);
  time.SetBreathSloMo(true);
  RunReal(0.6f);
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.3f);
  // Unlike SetBreathSloMo(false), which eases back over the configured duration, this drops the
  // weight in the call itself.
  time.ResetBreathSloMo();
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.f) << "a reset is immediate";
  world.Step(3);
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.f) << "and no ease is left to move it again";
}

TEST_F(TimeControllerTest, ExplosionTimelineHoldsEasesAndEndsByItself) {
  time.StartExplosionSloMo();
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.2f) << "at once";
  RunReal(0.4f);
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.2f) << "held";
  RunReal(0.35f);  // 0.75 s: the scale's ease is over
  EXPECT_NEAR(eng::Time::TimeScale(), 0.6f, 1e-4f);
  RunReal(0.375f);  // 1.125 s: the second hold
  EXPECT_NEAR(eng::Time::TimeScale(), 0.6f, 1e-4f);
  // The last ease starts at 1.25 s and lasts 0.25 s, so 0.125 s into it the scale is midway
  // between 0.6 and 1.
  RunReal(0.25f);  // 1.375 s: half-way out
  EXPECT_NEAR(eng::Time::TimeScale(), 0.8f, 0.05f);
  RunReal(0.2f);
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.f);
  // A second explosion mid-way starts the timeline over.
  time.StartExplosionSloMo();
  // The restart comes during the first ease. 0.4 s after it the old timeline would stand at 1.1 s
  // and read 0.6, so a reading of 0.2 can only come from the new one.
  RunReal(0.7f);
  time.StartExplosionSloMo();
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.2f);
  RunReal(0.4f);
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.2f) << "the old timeline is gone";
  // The final bullet dominates an explosion.
  time.SetFinalBullet_t(1.f);
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.1f);
}

// A level-scoped owner of time inputs (as the bullet camera, the breath and the map are):
// whatever it leaves set is put back at rest when its level scope ends.
struct LevelScopedTimeOwner : eng::IDisposable {
  explicit LevelScopedTimeOwner(ITimeController& t) : time(&t) {}
  // Breath is reset rather than switched off, since an ease back would still hold the scale below
  // 1 after the level has gone.
  void Dispose() override {
    time->SetFinalBullet_t(0.f);
    time->SetTimeFreeze(false);
    time->ResetBreathSloMo();
  }
  ITimeController* time;
};

TEST_F(TimeControllerTest, ALevelLeftMidSlowMotionHandsTheNextOneFullSpeed) {
  struct Case {
    const char* name;
    void (*leave)(ITimeController&);
  } cases[] = {
      {"mid final bullet", [](ITimeController& t) { t.SetFinalBullet_t(1.f); }},
      {"mid freeze", [](ITimeController& t) { t.SetTimeFreeze(true); }},
      {"mid breath", [](ITimeController& t) { t.SetBreathSloMo(true); }},
  };
  for (const Case& c : cases) {
    // The containers are new for each case, but the controller bound into them is the fixture's,
    // so it outlives the level and carries over whatever the level fails to clear.
    eng::Container project("Project");
    project.BindInstance<ITimeController>(time);
    project.Start();
    auto& level = project.CreateChild("Level");
    level.Bind<LevelScopedTimeOwner>().FromFactory(
        [](eng::Injector& in) { return std::make_shared<LevelScopedTimeOwner>(*in.Get<ITimeController>()); });
    level.Start();
    c.leave(*level.Resolve<LevelScopedTimeOwner>()->time);
    // Breath lowers the scale only as its ease advances, so that case needs some frames before the
    // check below can hold.
    RunReal(0.2f);
    EXPECT_LT(eng::Time::TimeScale(), 1.f) << c.name;
    project.DestroyChild(level);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.f) << c.name;
    // Longer than the 0.5 s breath ease, so an ease that survived the level would have moved the
    // scale by now.
    RunReal(0.6f);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.f) << c.name << ": nothing comes back later";
    project.Dispose();
  }
}

}  // namespace
}  // namespace game
