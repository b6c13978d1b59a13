/*
 * Checks the small game helpers against hand-worked results: weighted picks, list and integer
 * maths, text reversal, deep cloning, camera size, timers, in-frame emission and log formatting.
 * Plain tests call the helpers directly, while the fixtures derived from WorldTest get a live
 * engine for whatever needs a scene, a camera or a running clock. Timer tests move time only
 * through world.Step, at 60 frames to the second. Tests that count or collect random draws set the
 * seed first, so their outcome is repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/util/Emitter.h"
#include "game/util/Extensions.h"
#include "game/util/Logger.h"
#include "game/util/Timer.h"
#include "game/util/Utils.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(WeightedIndexTest, FollowsWeightsAndSkipsTheUnusable) {
  eng::Random::SetSeed(99);
  int counts[3] = {0, 0, 0};
  const float weights[] = {1, 0, 3};
  // The weights sum to 4, so index 0 expects 1/4 of the draws and index 2 expects 3/4. Over 20000
  // draws the standard deviation of a share is about 0.003, so the 0.015 tolerance leaves roughly
  // five of them.
  for (int i = 0; i < 20000; ++i) ++counts[Extensions::GetRandomWeightedIndex(weights)];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[0] / 20000.0, 0.25, 0.015);
  EXPECT_NEAR(counts[2] / 20000.0, 0.75, 0.015);

  struct Case {
    std::vector<float> w;
    // Index expected on every draw, or -1 when no weight is usable. An infinite weight beats all
    // finite ones, while zero, negative and NaN weights are passed over.
    int always;
  } cases[] = {
      {{2, kInf, 5}, 1}, {{0, -1}, -1}, {{}, -1}, {{kNaN, 4}, 1}, {{kNaN, -kInf, 0}, -1}, {{kNaN, kInf}, 1},
  };
  for (const auto& c : cases)
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Extensions::GetRandomWeightedIndex(c.w), c.always);
}

TEST(ListHelpersTest, PopCycleAndDefaults) {
  std::vector<int> v{10, 20, 30, 40};
  EXPECT_EQ(Extensions::Pop(v, 1), 20);
  EXPECT_EQ(v, (std::vector<int>{10, 40, 30})) << "the last element fills the hole";
  // Index 2 is the last element here, so nothing has to move into its place.
  EXPECT_EQ(Extensions::Pop(v, 2), 30);
  EXPECT_EQ(v, (std::vector<int>{10, 40}));
  // Two elements remain, so index 5 wraps to 5 % 2 = 1.
  EXPECT_EQ(Extensions::GetCycled(v, 5), 40);
  EXPECT_EQ(Extensions::ElementAtOrDefault(v, 7, -1), -1);
  EXPECT_EQ(Extensions::ElementAtOrDefault(v, -1, -1), -1);
  std::vector<const char*> ptrs{nullptr, "x"};
  EXPECT_STREQ(Extensions::ElementAtOrDefault(ptrs, 0, "fallback"), "fallback") << "an empty element counts as missing";

  eng::Random::SetSeed(3);
  std::set<int> seen;
  // Both ends of the range can be drawn. With 300 draws, missing one of three equally likely
  // values is practically impossible.
  for (int i = 0; i < 300; ++i) seen.insert(Utils::RandomRange(Vec2i(1, 3)));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

  std::vector<int> deck{1, 2, 3, 4, 5, 6};
  Utils::Shuffle_FisherYates(deck);
  // Comparing as multisets ignores the order but catches a lost or doubled card.
  std::multiset<int> same(deck.begin(), deck.end());
  EXPECT_EQ(same, (std::multiset<int>{1, 2, 3, 4, 5, 6}));
}

TEST(IntMathTest, RectanglesVectorsAndMod) {
  const RectInt r = Extensions::Intersection({{0, 0}, {2, 2}}, {{5, 5}, {1, 1}});
  EXPECT_EQ(r.Min, Vec2i(5, 5));
  // The size is the smaller far edge minus the larger near edge: 2 - 5 = -3 on each axis.
  EXPECT_EQ(r.Size, Vec2i(-3, -3)) << "disjoint rectangles are not clamped";
  EXPECT_EQ(Extensions::Intersection({{0, 0}, {4, 4}}, {{2, 1}, {5, 2}}), (RectInt{{2, 1}, {2, 2}}));
  EXPECT_EQ(Extensions::Grow({{1, 1}, {2, 2}}, 1), (RectInt{{0, 0}, {4, 4}}));
  EXPECT_EQ(Extensions::Shrink({{0, 0}, {4, 4}}, 1), (RectInt{{1, 1}, {2, 2}}));
  EXPECT_EQ(Extensions::Rotated_cw_90({1, 0}), Vec2i(0, -1));
  EXPECT_EQ(Extensions::Rotated_ccw_90({1, 0}), Vec2i(0, 1));
  EXPECT_EQ(Extensions::RoundToInt({2.5f, 3.5f}), Vec2i(2, 4)) << "halves to even";
  EXPECT_EQ(Extensions::Mod({-3, 7}, {2, 4}), Vec2i(-1, 3)) << "sign of the dividend";
  // Unlike Extensions::Mod above, this one wraps a negative value into the range from 0 up to the
  // divisor.
  EXPECT_EQ(Utils::Mod(-1, 20), 19);
  EXPECT_EQ(Utils::Mod(21, 20), 1);
  // Each component is limited to the given magnitude and keeps its sign: -7 becomes -3, and 2
  // already fits.
  EXPECT_EQ(Utils::Consume({-7, 2}, {3, 3}), Vec2i(-3, 2));
}

TEST(ExtensionsTest, ReverseKeepsEachCharacterWhole) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"abc", "cba"},
      {"", ""},
      {"h\xC3\xA9!", "!\xC3\xA9h"},                          // é: two bytes
      {"\xE2\x82\xAC" "5", "5\xE2\x82\xAC"},                 // €: three bytes
      {"a\xF0\x9F\x8E\xAF" "b", "b\xF0\x9F\x8E\xAF" "a"},   // U+1F3AF: four bytes
      {"x\xFFy", "y\xFFx"},                                    // a stray byte stays one
      {"\xC3", "\xC3"},                                        // a cut sequence likewise
  };
  for (const auto& c : cases) EXPECT_EQ(Extensions::Reverse(c.in), c.out) << c.in;
}

// A record with nested lists, a map and a reference to a scene object.
struct CloneLeaf {
  std::vector<std::string> Tags;
  void Describe(eng::Fields& f) { f.Field("Tags", Tags); }
};
struct CloneRecord {
  int Count = 0;
  std::map<std::string, CloneLeaf> Leaves;
  eng::Handle<eng::GameObject> Target;
  void Describe(eng::Fields& f) {
    f.Field("Count", Count);
    f.Field("Leaves", Leaves);
    f.Field("Target", Target);
  }
};

class UtilsWorldTest : public WorldTest {};

TEST_F(UtilsWorldTest, DeepCloneSharesNothingButSceneObjects) {
  eng::GameObject* target = world.GetEngine().Scenes().CreateScene("S")->CreateObject("Target");
  CloneRecord original;
  original.Count = 3;
  original.Leaves["a"].Tags = {"x", "y"};
  original.Target = target;
  const std::unique_ptr<CloneRecord> copy = Utils::DeepClone(original);
  // These edits touch a nested list, the map's keys and a plain field, so storage shared with the
  // copy at any level would show in the checks below.
  original.Leaves["a"].Tags.push_back("z");
  // Indexing a missing key inserts an empty leaf, which gives the original a second entry.
  original.Leaves["b"];
  original.Count = 4;
  EXPECT_EQ(copy->Count, 3);
  ASSERT_EQ(copy->Leaves.size(), 1u);
  EXPECT_EQ(copy->Leaves["a"].Tags, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(copy->Target.Get(), target);
}

TEST_F(UtilsWorldTest, CamSizeIsTheMainCamerasOrthographicView) {
  EXPECT_EQ(Utils::CamSize(), eng::Vec2(0.f)) << "no camera";
  auto* cam = world.GetEngine().Scenes().CreateScene("S")->CreateObject("Camera")->AddComponent<eng::Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(4.f);
  ASSERT_EQ(eng::Camera::Main(), cam);
  ASSERT_GT(cam->Aspect(), 0.f);
  // The orthographic size is half the view height, so 4 gives a height of 8 and a width of 8 times
  // the aspect.
  EXPECT_FLOAT_EQ(Utils::CamSize().x, 8.f * cam->Aspect());
  EXPECT_FLOAT_EQ(Utils::CamSize().y, 8.f);
  EXPECT_FLOAT_EQ(Utils::CamHalfSize().y, 4.f);
  // The parallel view spans exactly that: the top corner of the viewport is size up.
  const eng::Ray corner = cam->ViewportPointToRay({1.f, 1.f});
  EXPECT_NEAR(corner.Origin.y, 4.f, 1e-3f);
  EXPECT_NEAR(corner.Origin.x, 4.f * cam->Aspect(), 1e-3f);
}

class TimerTest : public WorldTest {};

TEST_F(TimerTest, GameTimeTimerHoldsAtTimeScaleZeroRealTimeDoesNot) {
  Timer game(false), real(true);
  EXPECT_TRUE(game.IsReady()) << "a new timer is ready";
  EXPECT_EQ(game.Progress(), 1.f);
  game.Set(2.f);
  real.Set(2.f);
  eng::Time::SetTimeScale(0.f);
  world.Step(150);  // 2.5 s of real time
  EXPECT_FALSE(game.IsReady());
  EXPECT_EQ(game.Progress(), 0.f);
  EXPECT_TRUE(real.IsReady());
  eng::Time::SetTimeScale(1.f);
  // Two seconds are 120 frames; the extra one absorbs rounding in the summed frame times.
  world.Step(121);
  EXPECT_TRUE(game.IsReady());
}

TEST_F(TimerTest, PauseShiftsTheEnd) {
  Timer t(true);
  t.Set(1.f);
  world.Step(30);  // 0.5 s
  t.Pause();
  // The pause lasts 2 s, longer than the whole timer, so it would have run out if paused time
  // counted.
  world.Step(120);
  EXPECT_FALSE(t.IsReady());
  EXPECT_NEAR(t.Progress(), 0.5f, 0.02f);
  t.Unpause();
  // Half a second, or 30 frames, is still owed: 29 fall just short and two more pass the end.
  world.Step(29);
  EXPECT_FALSE(t.IsReady());
  world.Step(2);
  EXPECT_TRUE(t.IsReady());
  t.Set(std::nullopt);
  world.Step(600);
  EXPECT_FALSE(t.IsReady()) << "no duration: never ready";
  t.Reset();
  EXPECT_TRUE(t.IsReady());
}

TEST(EmitterTest, SpreadsEmissionsInsideAFrame) {
  Emitter e;
  e.SetTime(10.0, 0.1);
  int shots = 0;
  // Emit advances the state that CanEmit tests, so the loop ends once the next emission would fall
  // outside the frame.
  while (e.CanEmit(0.03)) {
    e.Emit(0.03);
    ++shots;
  }
  // After a long pause the first emission lands at the frame start; then 0.03, 0.06 and
  // 0.09 fit in a 0.1 s frame and 0.12 does not.
  EXPECT_EQ(shots, 4);
  // The accumulated time is the offset of the latest emission from the start of the current frame.
  EXPECT_NEAR(e.AccumulatedTime(), 0.09, 1e-9);
  // The next frame carries the last emission over: 0.12 is 0.02 into it.
  e.SetTime(10.1, 0.1);
  ASSERT_TRUE(e.CanEmit(0.03));
  e.Emit(0.03);
  EXPECT_NEAR(e.AccumulatedTime(), 0.02, 1e-9);
  e.Emit(std::nan(""));
  EXPECT_NEAR(e.AccumulatedTime(), 0.0, 1e-9) << "NaN delays fall back to the frame start";
}

TEST(LoggerTest, FormatsModuleAndText) {
  // The capture has to exist before the log call whose text it is asked for.
  eng::LogCapture logs;
  Logger::Log(EModule::RemoteConfig, "ready");
  EXPECT_EQ(Logger::Format(EModule::RemoteConfig, "x"), "RemoteConfig: x");
  EXPECT_TRUE(logs.Contains("RemoteConfig: ready"));
}

}  // namespace
}  // namespace game
