/*
 * Checks transforms against their hierarchy: world poses built up from local ones, reparenting,
 * and cached values that must follow a change further up. The first tests use small numbers that
 * can be worked out by hand. The later ones build parent chains from a shared table and compare
 * two routes to the same answer, in places with exact equality, so a change that only alters
 * rounding can fail them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

// Compares axis by axis, so a failure shows which one is off. Tests on the longer or scaled chains
// pass a looser tolerance for the rounding that adds up.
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
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 along x, which
  // gives 12.
  ExpectNear(child->GetTransform()->GetPosition(), {12, 0, 0});
  ExpectNear(child->GetTransform()->Forward(), {1, 0, 0});
  // Moving the parent later moves the cached child too.
  parent->GetTransform()->SetLocalPosition({0, 5, 0});
  // The offset of (2, 0, 0) is unchanged and is now added to (0, 5, 0).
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

  // To stay in place, a needs a new local pose worked out against b, which sits at z = 10 and is
  // turned by 45 degrees.
  a->SetParent(b, /*worldPositionStays=*/true);
  ExpectNear(a->GetTransform()->GetPosition(), {1, 2, 3});
  EXPECT_EQ(a->GetParent(), b);

  a->SetParent(nullptr, true);
  ExpectNear(a->GetTransform()->GetPosition(), {1, 2, 3});
  // Without a parent the object becomes a root of the scene and doesn't drop out of it.
  EXPECT_EQ(a->GetScene(), &world.GetScene());

  a->SetParent(b, /*worldPositionStays=*/false);  // local pose kept instead
  // While a had no parent its local and world positions were the same, so (1, 2, 3) is the value
  // carried over.
  ExpectNear(a->GetTransform()->GetLocalPosition(), {1, 2, 3});
  ExpectNear(a->GetTransform()->GetPosition(), b->GetTransform()->TransformPoint({1, 2, 3}));
}

TEST_F(WorldTest, CannotParentUnderOwnDescendant) {
  GameObject* a = world.Create("A");
  GameObject* c = a->CreateChild("C");
  LogCapture logs;
  // Accepting this would close a loop of parents; the call is refused with a log message and both
  // links stay as they were.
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
  // Only the state that takes the parents into account changes; the object's own flag stays on.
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
  // Nothing is rotated here, so the scales multiply axis by axis: (2, 2, 2) times (1, 3, 1).
  ExpectNear(ct->GetLossyScale(), {2, 6, 2});
  pt->SetLocalScale({1, 1, 4});
  ExpectNear(ct->GetLossyScale(), {1, 3, 4});
  other->GetTransform()->SetLocalScale({5, 5, 5});
  child->SetParent(other, false);
  // The local scale (1, 3, 1) is kept by the reparenting and now multiplied by 5.
  ExpectNear(ct->GetLossyScale(), {5, 15, 5});
}

// Parent chains that the world-pose setters must get right: each row
// is a chain of local poses, root first.
struct LocalPose {
  Vec3 Position;
  Vec3 Euler;
  Vec3 Scale;
};
// One row of the table. The name labels failures, and the chain must hold at least one pose, since
// BuildChain returns the transform of its last link.
struct ChainCase {
  const char* Name;
  std::vector<LocalPose> Chain;
};

const std::vector<ChainCase>& ParentChains() {
  // Built once and kept until the program ends, so references into the table stay valid.
  static const std::vector<ChainCase> cases = {
      {"identity", {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}}},
      {"rotated", {{{1, 2, 3}, {10, 75, -30}, {1, 1, 1}}}},
      {"uniform scale", {{{-4, 0.5f, 9}, {0, 33, 0}, {2.5f, 2.5f, 2.5f}}}},
      {"non-uniform scale", {{{0, 1, 0}, {20, -40, 15}, {1, 3, 0.5f}}, {{0.3f, 0.7f, -0.2f}, {-60, 10, 5}, {2, 1, 1}}}},
      {"negative scale", {{{5, 0, -5}, {0, 120, 40}, {-1, 1, 1}}, {{1, -1, 2}, {15, 0, -90}, {1, -2, 1}}}},
      {"deep chain",
       {{{100, 0, -50}, {0, 170, 0}, {1, 1, 1}},
        {{0, 1.1f, 0}, {5, 0, 0}, {1, 1, 1}},
        {{0, 0.4f, 0.05f}, {-12, 3, 1}, {1, 1, 1}},
        {{0.2f, 0, 0}, {0, 0, 80}, {1, 1, 1}},
        {{0.3f, 0, 0}, {0, -25, 45}, {0.9f, 0.9f, 0.9f}},
        {{0.25f, 0, 0.01f}, {33, 33, 33}, {1, 1, 1}}}},
  };
  return cases;
}

// Returns the transform of the last link, under which the tests hang their own children. The first
// pose finds go still null and makes the root; each later one makes a child of the link before it.
Transform* BuildChain(test::TestWorld& world, const ChainCase& c) {
  GameObject* go = nullptr;
  for (const LocalPose& p : c.Chain) {
    go = go ? go->CreateChild("link") : world.Create("root");
    go->GetTransform()->SetLocalPosition(p.Position);
    go->GetTransform()->SetLocalEulerAngles(p.Euler);
    go->GetTransform()->SetLocalScale(p.Scale);
  }
  return go->GetTransform();
}

TEST_F(WorldTest, WorldPoseSetterMatchesSettingPositionThenRotation) {
  const Vec3 position{3.5f, -1.25f, 8};
  const Quat rotation = EulerToQuat({-35, 140, 12});
  for (const ChainCase& c : ParentChains()) {
    SCOPED_TRACE(c.Name);
    Transform* parent = BuildChain(world, c);
    Transform* both = parent->GetGameObject()->CreateChild("both")->GetTransform();
    Transform* apart = parent->GetGameObject()->CreateChild("apart")->GetTransform();
    both->SetPositionAndRotation(position, rotation);
    apart->SetPosition(position);
    apart->SetRotation(rotation);
    // Exact equality on purpose: the combined setter has to give the very same local values as the
    // two separate ones, not just close ones.
    EXPECT_EQ(both->GetLocalPosition(), apart->GetLocalPosition());
    EXPECT_EQ(both->GetLocalRotation(), apart->GetLocalRotation());
    // And the pose lands where it was asked for, scaled and mirrored parents included.
    ExpectNear(both->GetPosition(), position, 1e-3f);
    // q and -q describe the same rotation, so the sign of the dot product is dropped; a value of 1
    // means the rotations match.
    EXPECT_GT(std::abs(glm::dot(both->GetRotation(), rotation)), 1.f - 1e-5f);
  }
}

// Asked of a transform whose parent just moved (so its own matrix is stale), the answer
// must be what reading the rebuilt pose and comparing would give, to the last bit.
TEST_F(WorldTest, WorldPoseCheckAgreesWithTheRebuiltPose) {
  for (const ChainCase& c : ParentChains()) {
    SCOPED_TRACE(c.Name);
    Transform* parent = BuildChain(world, c);
    Transform* leaf = parent->GetGameObject()->CreateChild("leaf")->GetTransform();
    // The twin has the same parent and local pose as the leaf, so reading it gives the expected
    // world pose without asking the leaf, whose matrix must stay stale for the first round.
    Transform* twin = parent->GetGameObject()->CreateChild("twin")->GetTransform();
    for (Transform* t : {leaf, twin}) t->SetLocalPose({0.31f, -0.07f, 1.9f}, EulerToQuat({3, 98, -41}));
    // The move is made at the root, so in the longer chains the change has to reach the leaf
    // through every link between.
    parent->Root()->SetLocalPosition(parent->Root()->GetLocalPosition() + Vec3(0.013f, 0.f, -2.7f));
    const Vec3 p = twin->GetPosition();
    const Quat q = twin->GetRotation();
    // nextafter gives the neighbouring float, the smallest change possible, so a check with any
    // tolerance would wrongly accept this position.
    const Vec3 nudged{std::nextafter(p.x, 1e9f), p.y, p.z};
    const Quat turned{q.w, q.x, std::nextafter(q.y, 1e9f), q.z};
    // The first round asks while the leaf's matrix is out of date, the second after LocalToWorld
    // has rebuilt it; the answers must be the same.
    for (const bool rebuilt : {false, true}) {
      SCOPED_TRACE(rebuilt ? "clean" : "dirty");
      if (rebuilt) leaf->LocalToWorld();
      EXPECT_TRUE(leaf->IsAtWorldPose(p, q));
      EXPECT_FALSE(leaf->IsAtWorldPose(nudged, q));
      EXPECT_FALSE(leaf->IsAtWorldPose(p, turned));
    }
  }
  // A transform without a parent has its local pose as its world pose, and even here a difference
  // of 0.0001 has to be noticed.
  Transform* root = world.Create("lone")->GetTransform();
  root->SetLocalPose({1, 2, 3}, EulerToQuat({0, 45, 0}));
  EXPECT_TRUE(root->IsAtWorldPose({1, 2, 3}, root->GetLocalRotation()));
  EXPECT_FALSE(root->IsAtWorldPose({1, 2, 3.0001f}, root->GetLocalRotation()));
}

// The inverse is kept between calls: a move anywhere up the chain must replace it.
TEST_F(WorldTest, WorldToLocalFollowsMovesUpTheChain) {
  // The last row is the chain of six links; a row added after it would change what this test runs
  // on.
  const ChainCase& deep = ParentChains().back();
  Transform* leaf = BuildChain(world, deep);
  Transform* root = leaf->Root();
  const Vec3 p{1, 2, 3};
  // Apart from its own check, this first use makes the inverse exist before the moves, so one kept
  // too long would show up below.
  ExpectNear(leaf->TransformPoint(leaf->InverseTransformPoint(p)), p, 1e-3f);
  root->SetLocalPosition({-7, 0, 4});
  // Compared exactly with a newly computed inverse, so one left from before the move can't pass.
  EXPECT_EQ(leaf->WorldToLocal(), glm::inverse(leaf->LocalToWorld()));
  // A rescale at the root must replace the inverse just as a move does.
  root->SetLocalScale({1, 2, 1});
  EXPECT_EQ(leaf->WorldToLocal(), glm::inverse(leaf->LocalToWorld()));
  ExpectNear(leaf->TransformPoint(leaf->InverseTransformPoint(p)), p, 1e-3f);
}

}  // namespace
}  // namespace eng
