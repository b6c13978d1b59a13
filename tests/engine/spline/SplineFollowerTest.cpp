#include <gtest/gtest.h>

#include <vector>

#include "engine/spline/SplineFollower.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

// A 60 m straight road (open) and a closed loop, with a follower on the road.
class FollowerTest : public test::WorldTest {
 protected:
  void SetUp() override {
    road = world.Create("Road")->AddComponent<Spline>();
    road->SetPoints({{0.f, 0.f, 0.f}, {0.f, 0.f, 30.f}, {0.f, 0.f, 60.f}}, false);
    loop = world.Create("Loop")->AddComponent<Spline>();
    loop->SetPoints({{0.f, 0.f, 0.f}, {20.f, 0.f, 0.f}, {20.f, 0.f, 20.f}, {0.f, 0.f, 20.f}}, true);
    follower = world.Create("Tank")->AddComponent<SplineFollower>();
    follower->SetSpline(road);
    follower->SetSpeed(6.f);  // 10 s for the road at 60 frames a second
  }
  Vec3 Pos() const { return follower->GetTransform()->GetPosition(); }
  Spline* road = nullptr;
  Spline* loop = nullptr;
  SplineFollower* follower = nullptr;
};

TEST_F(FollowerTest, MovesAtItsSpeedAndStopsAtTheEnd) {
  int ends = 0;
  follower->SetOnEndReached([&](int dir) {
    EXPECT_EQ(dir, 1);
    ++ends;
  });
  world.Step(60);
  EXPECT_NEAR(Pos().z, 6.f, 0.01f);
  EXPECT_NEAR(follower->GetFraction(), 0.1f, 1e-3f);
  EXPECT_NEAR(glm::distance(follower->GetTransform()->Forward(), axis::Forward), 0.f, 1e-3f);
  follower->SetSpeed(12.f);  // any time
  world.Step(60);
  EXPECT_NEAR(Pos().z, 18.f, 0.02f);
  world.Step(600);
  EXPECT_EQ(follower->GetFraction(), 1.f);
  EXPECT_NEAR(Pos().z, 60.f, 1e-3f);
  EXPECT_EQ(ends, 1);
  // Backwards from the end.
  follower->SetSpeed(-6.f);
  world.Step(60);
  EXPECT_NEAR(Pos().z, 54.f, 0.02f);
}

TEST_F(FollowerTest, SpeedZeroPauseAndTimeScaleZeroAllHold) {
  world.Step(30);
  const Vec3 at = Pos();
  follower->SetSpeed(0.f);
  world.Step(30);
  EXPECT_EQ(Pos(), at);
  follower->SetSpeed(6.f);
  follower->Pause();
  EXPECT_TRUE(follower->IsPaused());
  world.Step(30);
  EXPECT_EQ(Pos(), at);
  follower->Resume();
  world.Step(30);
  EXPECT_NEAR(Pos().z, at.z + 3.f, 0.01f);
  Time::SetTimeScale(0.f);
  const Vec3 frozen = Pos();
  world.Step(30);
  EXPECT_EQ(Pos(), frozen);
  Time::SetTimeScale(0.5f);  // slow motion halves the way covered
  world.Step(60);
  EXPECT_NEAR(Pos().z, frozen.z + 3.f, 0.01f);
  Time::SetTimeScale(1.f);
  // Follow off: the object is free and the fraction stays.
  follower->SetFollow(false);
  follower->GetTransform()->SetPosition(Vec3(100.f));
  const float f = follower->GetFraction();
  world.Step(30);
  EXPECT_EQ(Pos(), Vec3(100.f));
  EXPECT_EQ(follower->GetFraction(), f);
  follower->SetFollow(true);
  EXPECT_NEAR(glm::distance(Pos(), road->Evaluate(f)), 0.f, 1e-4f);
}

TEST_F(FollowerTest, TriggersFireOncePerPassBothWays) {
  std::vector<std::pair<int, int>> fired;  // index, direction
  const int a = follower->AddTrigger(0.25f, "first", [&](const SplineTriggerEvent& e) { fired.push_back({e.Index, e.Direction}); });
  follower->AddTrigger(1.f, "end");
  int all = 0;
  follower->SetOnTriggerCrossed([&](const SplineTriggerEvent&) { ++all; });
  world.Step(60 * 2);  // 12 m, not yet at 15
  EXPECT_TRUE(fired.empty());
  world.Step(60);  // past 15 m
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], std::make_pair(a, 1));
  world.Step(60 * 8);  // on to the end and resting there
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(all, 2);  // "first" and "end", once each
  follower->SetSpeed(-30.f);
  world.Step(100);  // 50 m back
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[1], std::make_pair(a, -1));
  // Restart puts it back at the start without crossing anything on the way.
  follower->Restart();
  EXPECT_EQ(fired.size(), 2u);
  EXPECT_EQ(Pos(), road->Evaluate(0.f));
}

TEST_F(FollowerTest, LoopCrossesTriggersAgainEachLap) {
  follower->SetSpline(loop);
  follower->SetWrap(SplineFollower::Wrap::Loop);
  follower->Restart();
  const float length = loop->Length();
  follower->SetSpeed(length / 2.f);  // a lap in 2 s
  std::vector<int> order;
  follower->AddTrigger(0.5f, "half", [&](const SplineTriggerEvent&) { order.push_back(1); });
  follower->AddTrigger(0.f, "start", [&](const SplineTriggerEvent&) { order.push_back(0); });
  int laps = 0;
  follower->SetOnEndReached([&](int) { ++laps; });
  world.Step(60 * 2 * 3 + 30);  // three and a quarter laps
  EXPECT_EQ(laps, 3);
  EXPECT_EQ(order, (std::vector<int>{1, 0, 1, 0, 1, 0}));
  EXPECT_NEAR(follower->GetFraction(), 0.25f, 0.01f);
  // A step long enough to pass both in one frame reports them in travel order.
  order.clear();
  follower->Advance(1.6f);  // 0.25 -> 1.05: "half" then "start"
  EXPECT_EQ(order, (std::vector<int>{1, 0}));
}

TEST_F(FollowerTest, AHandlerThatPausesStopsTheFollowerAtTheTrigger) {
  follower->AddTrigger(0.5f, "waypoint", [&](const SplineTriggerEvent&) { follower->Pause(); });
  world.Step(60 * 6);
  EXPECT_TRUE(follower->IsPaused());
  EXPECT_NEAR(Pos().z, 30.f, 0.2f);
  const Vec3 held = Pos();
  world.Step(60);
  EXPECT_EQ(Pos(), held);
  follower->Resume();
  world.Step(60);
  EXPECT_NEAR(Pos().z, held.z + 6.f, 0.02f);
}

TEST_F(FollowerTest, FollowsTheSplineObjectAndFacesAlongItWithItsRoll) {
  road->GetTransform()->SetPosition(Vec3(5.f, 1.f, 0.f));
  road->GetTransform()->SetEulerAngles(Vec3(0.f, 90.f, 0.f));  // now runs along +X
  road->SetRolls({0.f, 20.f, 0.f});
  follower->Restart(0.5f);
  EXPECT_NEAR(glm::distance(Pos(), Vec3(35.f, 1.f, 0.f)), 0.f, 0.01f);
  const Vec3 e = follower->GetTransform()->GetEulerAngles();
  EXPECT_NEAR(e.y, 90.f, 0.1f);
  EXPECT_NEAR(e.z, 20.f, 0.1f);
  EXPECT_NEAR(road->NearestFraction(Vec3(20.f, 4.f, 3.f)), 0.25f, 0.01f);
  // A destroyed spline leaves the follower where it is.
  Destroy(road->GetGameObject());
  world.Step();
  const Vec3 held = Pos();
  world.Step(10);
  EXPECT_EQ(Pos(), held);
}

}  // namespace
}  // namespace eng
