/*
 * Drives navigation agents through a small level, one fixed step at a time, and checks where they
 * end up and what they report. A test places an agent, gives it a destination, which is accepted
 * or refused at once, and steps the world until HasPath turns false, the sign of arrival. In
 * between it disturbs the walk by disabling, stopping, freezing time or moving the object. The
 * last tests use scenes of their own to check that agents attach to a mesh built later and that
 * unloading a level removes both from the shared NavMesh.
 */
#include <gtest/gtest.h>

#include "tests/engine/nav/NavTestLevel.h"

namespace eng {
namespace {

using test::InsideObstacle;
using test::kIsland;
using test::NavWorldTest;

// Distance on the ground plane. Height is left out so that a small offset between the agent and
// the mesh surface does not count as missing the goal.
float Flat(const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

TEST_F(NavWorldTest, AgentArrivesWithinItsStoppingDistance) {
  for (const float stop : {0.f, 1.5f}) {
    SCOPED_TRACE(stop);
    NavMeshAgent* a = MakeAgent(Vec3(-10.f, 0.f, 8.f));
    a->SetStoppingDistance(stop);
    const Vec3 goal(10.f, 0.f, 8.f);
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_TRUE(a->HasPath());
    world.Step();
    EXPECT_FALSE(a->IsPathPending());
    EXPECT_NEAR(a->GetRemainingDistance(), 20.f, 0.5f);
    // 20 m at 4 m/s: five seconds and a little for starting and braking.
    ASSERT_TRUE(world.StepUntil([&] { return !a->HasPath(); }, 60 * 8));
    const float left = Flat(PosOf(a), goal);
    // For a stopping distance of 1.5 the two checks accept 1.2 to 1.55. For 0 the upper limit is
    // 0.1 and the lower one is negative, so it has no effect.
    EXPECT_LE(left, std::max(stop, 0.05f) + 0.05f);
    EXPECT_GE(left, stop - 0.3f);  // stops at the distance, not at the goal
    EXPECT_EQ(a->GetVelocity(), Vec3(0.f));
    EXPECT_EQ(a->GetRemainingDistance(), 0.f);
    const Vec3 rest = PosOf(a);
    world.Step(30);
    EXPECT_LT(glm::distance(PosOf(a), rest), 0.05f);
    // Removed before the next round, which starts a new agent at the same spot and would otherwise
    // find this one in the way near the goal.
    Destroy(a->GetGameObject());
    world.Step();
  }
}

TEST_F(NavWorldTest, AgentWalksAroundTheObstacleAndFacesWhereItGoes) {
  NavMeshAgent* a = MakeAgent(Vec3(-10.f, 0.f, 0.f));
  ASSERT_TRUE(a->SetDestination(Vec3(10.f, 0.f, 0.f)));
  float walked = 0.f;
  Vec3 last = PosOf(a);
  bool turned = false;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        const Vec3 p = PosOf(a);
        // Checked on every step and not just at the end, since an agent cutting through the
        // obstacle would still arrive.
        EXPECT_FALSE(InsideObstacle(p)) << p.x << "," << p.z;
        walked += glm::distance(p, last);
        last = p;
        const Vec3 v = a->GetVelocity();
        // Facing is judged only near full speed. This leaves out the turn at the start and avoids
        // normalizing a velocity close to zero. A dot product of 0.95 is an angle of about 18
        // degrees.
        if (glm::length(v) > 3.f) {
          // Turning at 360 deg/s, the body keeps within a few degrees of the motion once at speed.
          const Vec3 fwd = a->GetTransform()->Forward();
          turned = turned || glm::dot(glm::normalize(Vec3(v.x, 0.f, v.z)), fwd) > 0.95f;
        }
        return !a->HasPath();
      },
      60 * 15));
  // The straight line is 20 metres, so more than 22 walked shows that a detour was made.
  EXPECT_GT(walked, 22.f);
  EXPECT_TRUE(turned);
  EXPECT_LT(Flat(PosOf(a), Vec3(10.f, 0.f, 0.f)), 0.15f);
}

TEST_F(NavWorldTest, UnreachableDestinationsGiveNoPath) {
  NavMeshAgent* a = MakeAgent(Vec3(-10.f, 0.f, 8.f));
  world.Step();
  const Vec3 start = PosOf(a);
  EXPECT_FALSE(a->SetDestination(kIsland));                   // on a mesh nobody can walk to
  EXPECT_FALSE(a->SetDestination(Vec3(0.f, 0.f, 200.f)));      // off every mesh
  EXPECT_FALSE(a->SetDestination(Vec3(0.f, 50.f, 0.f)));       // high above
  EXPECT_FALSE(a->HasPath());
  EXPECT_FALSE(a->IsPathPending());
  world.Step(60);
  // A refused request must not set the agent moving towards the nearest point it could reach.
  EXPECT_LT(glm::distance(PosOf(a), start), 1e-3f);
  // A failed request also drops the path the agent had.
  ASSERT_TRUE(a->SetDestination(Vec3(10.f, 0.f, 8.f)));
  world.Step(10);
  EXPECT_FALSE(a->SetDestination(kIsland));
  EXPECT_FALSE(a->HasPath());
}

TEST_F(NavWorldTest, DisabledAgentHoldsStillAndKeepsNoPath) {
  NavMeshAgent* a = MakeAgent(Vec3(-10.f, 0.f, 8.f));
  ASSERT_TRUE(a->SetDestination(Vec3(10.f, 0.f, 8.f)));
  world.Step(30);
  a->SetEnabled(false);
  EXPECT_FALSE(a->HasPath());
  EXPECT_EQ(a->GetVelocity(), Vec3(0.f));
  // A disabled agent refuses orders outright; it does not store them for when it is enabled again.
  EXPECT_FALSE(a->SetDestination(Vec3(10.f, 0.f, 8.f)));
  const Vec3 held = PosOf(a);
  world.Step(60);
  EXPECT_EQ(PosOf(a), held);
  // Back on, it stands where it was and waits for orders.
  a->SetEnabled(true);
  world.Step(30);
  EXPECT_LT(glm::distance(PosOf(a), held), 0.05f);
  EXPECT_FALSE(a->HasPath());
  // Deactivating the object is the same.
  ASSERT_TRUE(a->SetDestination(Vec3(10.f, 0.f, 8.f)));
  a->GetGameObject()->SetActive(false);
  const Vec3 held2 = PosOf(a);
  world.Step(30);
  EXPECT_EQ(PosOf(a), held2);
  EXPECT_FALSE(a->HasPath());
}

TEST_F(NavWorldTest, TimeScaleZeroHoldsAgentsAndStoppedAgentsKeepTheirPath) {
  NavMeshAgent* a = MakeAgent(Vec3(-10.f, 0.f, 8.f));
  ASSERT_TRUE(a->SetDestination(Vec3(10.f, 0.f, 8.f)));
  world.Step(30);
  // The time scale is global, so it has to be put back to 1 before the rest of the test can run.
  Time::SetTimeScale(0.f);
  const Vec3 frozen = PosOf(a);
  world.Step(60);
  EXPECT_EQ(PosOf(a), frozen);
  EXPECT_TRUE(a->HasPath());
  Time::SetTimeScale(1.f);
  world.Step(10);
  // At 4 m/s, ten steps cover about 0.67 metres, so 0.3 leaves room for picking up speed again.
  EXPECT_GT(PosOf(a).x, frozen.x + 0.3f);

  a->SetStopped(true);
  world.Step(60);  // brakes to a halt
  const Vec3 halted = PosOf(a);
  world.Step(30);
  EXPECT_LT(glm::distance(PosOf(a), halted), 1e-3f);
  EXPECT_TRUE(a->HasPath());
  a->SetStopped(false);
  EXPECT_TRUE(world.StepUntil([&] { return !a->HasPath(); }, 60 * 8));
  EXPECT_LT(Flat(PosOf(a), Vec3(10.f, 0.f, 8.f)), 0.15f);
}

TEST_F(NavWorldTest, WarpAndTeleportsMoveTheAgent) {
  NavMeshAgent* a = MakeAgent(Vec3(-10.f, 0.f, 8.f));
  world.Step();
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_TRUE(a->Warp(Vec3(5.f, 0.3f, -5.f)));
  // The target was 0.3 above the ground and the tolerance is 0.25, so this passes only if the warp
  // put the agent down on the mesh.
  EXPECT_LT(glm::distance(PosOf(a), Vec3(5.f, 0.f, -5.f)), 0.25f);
  EXPECT_FALSE(a->Warp(Vec3(0.f, 0.f, 300.f)));
  // A failed warp takes the agent off the mesh, so the next warp also shows that it can get back
  // on.
  EXPECT_FALSE(a->IsOnNavMesh());
  EXPECT_TRUE(a->Warp(Vec3(-10.f, 0.f, -8.f)));
  // Moving the object by hand mid-walk: the agent carries on from there to the same goal.
  ASSERT_TRUE(a->SetDestination(Vec3(10.f, 0.f, -8.f)));
  world.Step(20);
  a->GetTransform()->SetPosition(Vec3(6.f, 0.f, -8.f));
  world.Step();
  EXPECT_LT(Flat(PosOf(a), Vec3(6.f, 0.f, -8.f)), 0.2f);
  EXPECT_TRUE(a->HasPath());
  // Four metres remain from the new position, about a second's walk. Three seconds would not be
  // enough for the distance from the old one.
  EXPECT_TRUE(world.StepUntil([&] { return !a->HasPath(); }, 60 * 3));
  EXPECT_LT(Flat(PosOf(a), Vec3(10.f, 0.f, -8.f)), 0.15f);
}

TEST_F(NavWorldTest, AgentsOfALaterMeshAttachWhenItIsBuilt) {
  Scene* s = world.GetEngine().Scenes().CreateScene("Later");
  GameObject* go = s->CreateObject("Agent");
  go->GetTransform()->SetPosition(Vec3(1.f, 0.f, 1.f));
  auto* a = go->AddComponent<NavMeshAgent>();
  world.Step();
  EXPECT_FALSE(a->IsOnNavMesh());
  EXPECT_FALSE(a->SetDestination(Vec3(3.f, 0.f, 3.f)));
  s->CreateObject("Ground")->AddComponent<NavMeshSource>()->SetQuad(Vec2(10.f, 10.f));
  ASSERT_TRUE(NavMesh::Get().Build(*s, NavMeshBuildSettings{}).Ok);
  // No step runs after the build, so building the mesh must itself attach the agents already
  // waiting in that scene.
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_TRUE(a->SetDestination(Vec3(3.f, 0.f, 3.f)));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(NavSceneLifetime, UnloadingALevelTakesItsMeshAndAgentsAlong) {
  test::TestWorld world;
  SceneManager& scenes = world.GetEngine().Scenes();
  // The builder runs again for each load, so every round gets a new yard, a new surface and five
  // new agents, spaced four metres apart from z = -8 to z = 8.
  scenes.RegisterBuilder("Level", [](Scene& s) {
    test::AddYard(s);
    s.CreateObject("Navigation")->AddComponent<NavMeshSurface>();
    for (int i = 0; i < 5; ++i) {
      GameObject* go = s.CreateObject("Soldier");
      go->GetTransform()->SetPosition(Vec3(-10.f, 0.f, -8.f + 4.f * static_cast<float>(i)));
      go->AddComponent<NavMeshAgent>();
    }
  });
  // Repeated so that anything an unload leaves behind shows in the next round, where the agent
  // count would exceed five.
  for (int round = 0; round < 3; ++round) {
    auto load = scenes.LoadSceneAsync("Level");
    ASSERT_TRUE(world.StepUntil([&] { return load->IsDone(); }, 30));
    Scene* level = load->GetScene();
    ASSERT_NE(level, nullptr);
    world.Step();
    ASSERT_TRUE(NavMesh::Get().HasMesh(*level));
    std::vector<NavMeshAgent*> agents;
    level->FindAll(agents, false);
    ASSERT_EQ(agents.size(), 5u);
    for (NavMeshAgent* a : agents) {
      EXPECT_TRUE(a->IsOnNavMesh());
      EXPECT_TRUE(a->SetDestination(Vec3(10.f, 0.f, 0.f)));
    }
    EXPECT_EQ(NavMesh::Get().AgentCount(), 5u);
    // Lets the agents get under way, so that the level is unloaded while they still have paths.
    world.Step(20);
    auto unload = scenes.UnloadSceneAsync(level);
    ASSERT_TRUE(world.StepUntil([&] { return unload->IsDone(); }, 30));
    world.Step();
    EXPECT_EQ(NavMesh::Get().AgentCount(), 0u);
    NavMeshHit hit;
    // With the level gone, a search within one metre must find no mesh at all, which shows that
    // its data went along with the agents.
    EXPECT_FALSE(NavMesh::Get().SamplePosition(Vec3(0.f, 0.f, 8.f), 1.f, hit));
  }
}

}  // namespace
}  // namespace eng
