/*
 * Checks that a point is projected onto the navigation ground by layer, whatever else stands above
 * it.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/core/Layers.h"
#include "game/util/Raycast.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;

TEST_F(WorldTest, ToNavMeshFindsTheGroundBelowOnItsLayersOnly) {
  eng::GameObject* ground = world.Create("Ground");
  ground->SetLayer(Layers::NavMesh);
  ground->GetTransform()->SetPosition({0, 2, 0});
  ground->AddComponent<eng::BoxCollider>()->SetSize({50, 1, 50});
  eng::GameObject* enemy = world.Create("Enemy");  // enemies are not ground
  enemy->SetLayer(Layers::Enemies);
  enemy->GetTransform()->SetPosition({0, 10, 0});
  enemy->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 2});
  world.Step();
  // The box is centred at 2 and 1 high, so its top is 2.5. The query starts at height 0, below
  // that top, and must still find it.
  const eng::Vec3 p = Raycast::ToNavMesh({0, 0, 0});
  EXPECT_NEAR(p.y, 2.5f, 1e-3f) << "the top of the ground, under the enemy";
  // The ground ends at x = 25; a miss returns the zero vector.
  EXPECT_EQ(Raycast::ToNavMesh({500, 0, 0}), eng::Vec3(0.f)) << "nothing below";
}

}  // namespace
}  // namespace game
