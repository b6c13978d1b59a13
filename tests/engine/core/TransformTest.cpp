#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(WorldTest, WorldPoseFollowsParentChain) {
  GameObject* parent = world.Create("P");
  GameObject* child = parent->CreateChild("C");
  parent->GetTransform()->SetLocalPosition({10, 0, 0});
  parent->GetTransform()->SetLocalEulerAngles({0, 90, 0});  // yaw right: +Z becomes +X
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  child->GetTransform()->SetLocalPosition({0, 0, 1});
  ExpectNear(child->GetTransform()->GetPosition(), {12, 0, 0});
  ExpectNear(child->GetTransform()->Forward(), {1, 0, 0});
  // Moving the parent later moves the cached child too.
  parent->GetTransform()->SetLocalPosition({0, 5, 0});
  ExpectNear(child->GetTransform()->GetPosition(), {2, 5, 0});
  // Point and direction conversions invert each other.
  const Vec3 p{3, -1, 7};
  ExpectNear(child->GetTransform()->InverseTransformPoint(child->GetTransform()->TransformPoint(p)), p);
  ExpectNear(child->GetTransform()->InverseTransformDirection(child->GetTransform()->TransformDirection(p)), p);
}

TEST_F(WorldTest, ReparentKeepsOrResetsWorldPose) {
  GameObject* a = world.Create("A");
  GameObject* b = world.Create("B");
  b->GetTransform()->SetPosition({0, 0, 10});
  b->GetTransform()->SetEulerAngles({0, 45, 0});
  a->GetTransform()->SetPosition({1, 2, 3});

  a->SetParent(b, /*worldPositionStays=*/true);
  ExpectNear(a->GetTransform()->GetPosition(), {1, 2, 3});
  EXPECT_EQ(a->GetParent(), b);

  a->SetParent(nullptr, true);
  ExpectNear(a->GetTransform()->GetPosition(), {1, 2, 3});
  EXPECT_EQ(a->GetScene(), &world.GetScene());

  a->SetParent(b, /*worldPositionStays=*/false);  // local pose kept instead
  ExpectNear(a->GetTransform()->GetLocalPosition(), {1, 2, 3});
  ExpectNear(a->GetTransform()->GetPosition(), b->GetTransform()->TransformPoint({1, 2, 3}));
}

TEST_F(WorldTest, CannotParentUnderOwnDescendant) {
  GameObject* a = world.Create("A");
  GameObject* c = a->CreateChild("C");
  LogCapture logs;
  a->SetParent(c);
  EXPECT_EQ(c->GetParent(), a);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_TRUE(logs.Contains("descendant"));
}

TEST_F(WorldTest, DeactivatingParentWhenMovingUnderInactiveObject) {
  GameObject* off = world.Create("Off");
  off->SetActive(false);
  GameObject* a = world.Create("A");
  EXPECT_TRUE(a->IsActiveInHierarchy());
  a->SetParent(off);
  EXPECT_FALSE(a->IsActiveInHierarchy());
  EXPECT_TRUE(a->IsActiveSelf());
}

// The lossy scale is cached with the world matrix: a parent's rescale or a new parent must
// reach it.
TEST_F(WorldTest, LossyScaleFollowsRescalesAndReparenting) {
  GameObject* parent = world.Create("P");
  GameObject* other = world.Create("O");
  GameObject* child = parent->CreateChild("C");
  Transform* pt = parent->GetTransform();
  Transform* ct = child->GetTransform();
  pt->SetLocalScale({2, 2, 2});
  ct->SetLocalScale({1, 3, 1});
  ExpectNear(ct->GetLossyScale(), {2, 6, 2});
  pt->SetLocalScale({1, 1, 4});
  ExpectNear(ct->GetLossyScale(), {1, 3, 4});
  other->GetTransform()->SetLocalScale({5, 5, 5});
  child->SetParent(other, false);
  ExpectNear(ct->GetLossyScale(), {5, 15, 5});
}

}  // namespace
}  // namespace eng
