#include <gtest/gtest.h>

#include <array>

#include "tests/engine/nav/NavTestLevel.h"

namespace eng {
namespace {

using test::InsideObstacle;
using test::kIsland;
using test::kObstacleSize;
using test::NavWorldTest;

TEST_F(NavWorldTest, SurfaceBuildsTheSceneMeshWhenItStarts) {
  const NavMeshBuildStats& s = surface->GetLastBuild();
  EXPECT_TRUE(s.Ok) << s.Error;
  EXPECT_GT(s.Polygons, 0);
  EXPECT_EQ(s.Obstacles, 1);
  Destroy(surface->GetGameObject());
  world.Step();
  EXPECT_FALSE(NavMesh::Get().HasMesh(world.GetScene()));
}

TEST_F(NavWorldTest, PathGoesAroundTheObstacle) {
  const Vec3 from(-10.f, 0.f, 0.f), to(10.f, 0.f, 0.f);
  std::array<Vec3, 32> corners;
  NavPathResult r;
  ASSERT_TRUE(NavMesh::Get().CalculatePath(from, to, corners, r));
  EXPECT_TRUE(r.Complete);
  EXPECT_FALSE(r.Truncated);
  ASSERT_GE(r.CornerCount, 3u);  // it must bend around the block
  EXPECT_NEAR(glm::distance(corners[0], from), 0.f, 0.2f);
  EXPECT_NEAR(glm::distance(corners[r.CornerCount - 1], to), 0.f, 0.2f);
  // Around a 10 m long block the detour is at least the way to its end and back.
  const float straight = glm::distance(from, to);
  const float around = 2.f * std::sqrt(10.f * 10.f + (kObstacleSize.z * 0.5f) * (kObstacleSize.z * 0.5f));
  EXPECT_GT(r.Length, straight + 1.f);
  EXPECT_GE(r.Length, around - 0.5f);
  // No point of the path, corners or in between, lies in the block.
  for (size_t i = 1; i < r.CornerCount; ++i)
    for (int k = 0; k <= 20; ++k) {
      const Vec3 p = glm::mix(corners[i - 1], corners[i], k / 20.f);
      EXPECT_FALSE(InsideObstacle(p)) << "segment " << i << " at " << p.x << "," << p.z;
    }
}

TEST_F(NavWorldTest, PathsRunAcrossTileSeams) {
  // 32 m tiles from the yard's corner at (-20, -20) put seams at x = 12 and z = 12.
  std::array<Vec3, 32> corners;
  NavPathResult r;
  const Vec3 from(6.f, 0.f, 17.f), to(17.f, 0.f, 6.f);
  ASSERT_TRUE(NavMesh::Get().CalculatePath(from, to, corners, r));
  EXPECT_TRUE(r.Complete);
  EXPECT_NEAR(r.Length, glm::distance(from, to), 0.1f);  // open ground: straight across
  NavMeshAgent* a = MakeAgent(from);
  ASSERT_TRUE(a->SetDestination(to));
  EXPECT_TRUE(world.StepUntil([&] { return !a->HasPath(); }, 60 * 6));
  const Vec3 p = PosOf(a);
  EXPECT_LT(glm::distance(Vec2(p.x, p.z), Vec2(to.x, to.z)), 0.15f) << p.x << "," << p.y << "," << p.z;
  EXPECT_NEAR(p.y, 0.f, 0.25f);  // mesh heights sit within a voxel of the ground
}

TEST_F(NavWorldTest, PathToAnUnreachablePointEndsShortAndSaysSo) {
  std::array<Vec3, 32> corners;
  NavPathResult r;
  ASSERT_TRUE(NavMesh::Get().CalculatePath(Vec3(-10.f, 0.f, 0.f), kIsland, corners, r));
  EXPECT_FALSE(r.Complete);
  EXPECT_LT(corners[r.CornerCount - 1].x, 20.1f);  // stops at the yard's east edge
  // A start in the void has no path at all.
  EXPECT_FALSE(NavMesh::Get().CalculatePath(Vec3(0.f, 0.f, 100.f), Vec3(0.f), corners, r));
  EXPECT_EQ(r.CornerCount, 0u);
  // A buffer too short for the detour is flagged rather than passed off as whole.
  std::array<Vec3, 2> tiny;
  ASSERT_TRUE(NavMesh::Get().CalculatePath(Vec3(-10.f, 0.f, 0.f), Vec3(10.f, 0.f, 0.f), tiny, r));
  EXPECT_TRUE(r.Truncated);
}

TEST_F(NavWorldTest, SamplePosition) {
  struct Case {
    const char* what;
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;
  };
  const Case cases[] = {
      {"above the ground", {3.f, 1.f, 7.f}, 2.f, true, {3.f, 0.f, 7.f}},
      {"too far above", {3.f, 5.f, 7.f}, 2.f, false, {}},
      {"beyond the edge", {24.f, 0.f, 0.f}, 2.f, false, {}},
      {"just beyond the edge", {21.f, 0.f, 0.f}, 2.f, true, {19.6f, 0.f, 0.f}},
      {"on the island", kIsland + Vec3(0.f, 0.5f, 0.f), 1.f, true, kIsland},
      // Inside the block the nearest walkable point is an agent radius off its face.
      {"inside the block", {1.5f, 0.f, 0.f}, 3.f, true, {2.4f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::Get().SamplePosition(c.point, c.maxDistance, hit), c.found);
    if (!c.found) continue;
    // Edges land on voxel boundaries: up to a cell inside the exact offset.
    const float cell = surface->GetSettings().CellSize + 0.05f;
    EXPECT_NEAR(hit.Position.x, c.expected.x, cell);
    EXPECT_NEAR(hit.Position.y, c.expected.y, 0.25f);
    EXPECT_NEAR(hit.Position.z, c.expected.z, cell);
    EXPECT_NEAR(hit.Distance, glm::distance(c.point, hit.Position), 1e-3f);
    EXPECT_LE(hit.Distance, c.maxDistance);
  }
}

TEST_F(NavWorldTest, BakedDataLoadsIntoAnotherScene) {
  NavMeshBuildStats stats;
  const std::vector<uint8_t> blob = NavMesh::Bake(world.GetScene(), surface->GetSettings(), &stats);
  ASSERT_TRUE(stats.Ok);
  ASSERT_FALSE(blob.empty());
  Scene* other = world.GetEngine().Scenes().CreateScene("Baked");
  ASSERT_TRUE(NavMesh::Get().Load(*other, blob, surface->GetSettings()));
  EXPECT_TRUE(NavMesh::Get().HasMesh(*other));
  std::vector<uint8_t> broken(blob.begin(), blob.begin() + 16);
  LogCapture log;
  EXPECT_FALSE(NavMesh::Get().Load(*other, broken, surface->GetSettings()));
  EXPECT_TRUE(log.Contains("Nav: scene Baked: the nav mesh data is not valid"));
  EXPECT_FALSE(NavMesh::Get().HasMesh(*other));
}

TEST(NavMeshBuild, SourcesWithNoWalkableGeometryBuildNothingAndSaySo) {
  test::TestWorld world;
  world.Create("Ground")->AddComponent<NavMeshSource>()->SetRole(NavMeshSource::Role::Obstacle);
  const NavMeshBuildStats s = NavMesh::Get().Build(world.GetScene(), NavMeshBuildSettings{});
  EXPECT_FALSE(s.Ok);
  EXPECT_FALSE(s.Error.empty());
  EXPECT_FALSE(NavMesh::Get().HasMesh(world.GetScene()));
}

TEST(NavMeshBuild, SteepAndLowSurfacesAreNotWalkable) {
  test::TestWorld world;
  Scene& scene = world.GetScene();
  scene.CreateObject("Ground")->AddComponent<NavMeshSource>()->SetQuad(Vec2(20.f, 20.f));
  // A ramp at 60 degrees, far steeper than the 45 degree limit.
  GameObject* ramp = scene.CreateObject("Ramp");
  ramp->GetTransform()->SetPosition(Vec3(30.f, 3.f, 0.f));
  ramp->GetTransform()->SetEulerAngles(Vec3(0.f, 0.f, 60.f));
  ramp->AddComponent<NavMeshSource>()->SetQuad(Vec2(6.f, 6.f));
  // A box top 0.3 m up is a step; its top is walkable.
  GameObject* step = scene.CreateObject("Step");
  step->GetTransform()->SetPosition(Vec3(-5.f, 0.15f, -5.f));
  step->AddComponent<NavMeshSource>()->SetBox(Vec3(3.f, 0.3f, 3.f));
  ASSERT_TRUE(NavMesh::Get().Build(scene, NavMeshBuildSettings{}).Ok);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::Get().SamplePosition(Vec3(30.f, 3.f, 0.f), 1.f, hit));
  ASSERT_TRUE(NavMesh::Get().SamplePosition(Vec3(-5.f, 0.5f, -5.f), 1.f, hit));
  EXPECT_NEAR(hit.Position.y, 0.3f, 0.21f);
}

}  // namespace
}  // namespace eng
