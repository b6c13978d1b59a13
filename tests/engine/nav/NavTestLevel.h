// A small walled yard for navigation tests: a 40 x 40 m ground quad, a box obstacle in the
// middle, and a separate island platform 10 m beyond the east edge that nothing reaches.
#pragma once

#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

inline constexpr Vec3 kObstacleSize{4.f, 2.f, 10.f};  // centred on the origin, resting on the ground
inline const Vec3 kIsland{35.f, 0.f, 0.f};

inline void AddYard(Scene& scene) {
  scene.CreateObject("Ground")->AddComponent<NavMeshSource>()->SetQuad(Vec2(40.f, 40.f));
  GameObject* wall = scene.CreateObject("Block");
  wall->GetTransform()->SetPosition(Vec3(0.f, kObstacleSize.y * 0.5f, 0.f));
  auto* ob = wall->AddComponent<NavMeshSource>();
  ob->SetBox(kObstacleSize);
  ob->SetRole(NavMeshSource::Role::Obstacle);
  GameObject* island = scene.CreateObject("Island");
  island->GetTransform()->SetPosition(kIsland);
  island->AddComponent<NavMeshSource>()->SetQuad(Vec2(8.f, 8.f));
}

// Inside the obstacle's footprint (with a small allowance for float error at its faces).
inline bool InsideObstacle(const Vec3& p, float margin = 0.05f) {
  return std::abs(p.x) < kObstacleSize.x * 0.5f - margin && std::abs(p.z) < kObstacleSize.z * 0.5f - margin;
}

class NavWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    AddYard(world.GetScene());
    surface = world.Create("Navigation")->AddComponent<NavMeshSurface>();
    world.Step();  // the surface builds when its object starts
    ASSERT_TRUE(NavMesh::Get().HasMesh(world.GetScene()));
  }
  NavMeshAgent* MakeAgent(const Vec3& at, float speed = 4.f) {
    GameObject* go = world.Create("Agent");
    go->GetTransform()->SetPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->SetSpeed(speed);
    return a;
  }
  Vec3 PosOf(const NavMeshAgent* a) const { return a->GetTransform()->GetPosition(); }
  NavMeshSurface* surface = nullptr;
};

}  // namespace eng::test
