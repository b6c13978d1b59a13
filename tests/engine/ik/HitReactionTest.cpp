// Hit reaction: a hit bends the chain above the struck collider away from the force,
// then the pose fades back to the animation.
#include <map>
#include <string>

#include "engine/ik/HitReaction.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/ik/RagdollFixture.h"

namespace eng::test {
namespace {

class HitReactionTest : public RagdollTest {
 protected:
  HitReaction* Effector() {
    ragdoll = Character();
    auto* h = ragdoll->GetGameObject()->AddComponent<HitReaction>();
    h->AddHitPointsFromRagdoll(*ragdoll);
    return h;
  }
  // Where a bone's local pose stands against the rest pose (degrees).
  float Bent(const char* bone) const { return Angle(bones->FindBone(bone)->GetLocalRotation(), rest.at(bone)); }
  void RememberRest() {
    for (const char* b : {"head", "neck", "spine_02", "spine_01", "pelvis", "lowerarm_r", "upperarm_r", "calf_l"})
      rest[b] = bones->FindBone(b)->GetLocalRotation();
  }
  Ragdoll* ragdoll = nullptr;
  std::map<std::string, Quat> rest;
};

TEST_F(HitReactionTest, HitPointsComeFromTheRagdollColliders) {
  HitReaction* h = Effector();
  const HitReaction::HitPoint* head = h->FindHitPoint("head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->Collider.Get(), ragdoll->FindCollider("head"));
  EXPECT_EQ(h->FindHitPointOf(*ragdoll->FindCollider("head")), head);
  // From the struck bone up, stopping below the pelvis.
  ASSERT_EQ(head->Links.size(), 4u);
  EXPECT_EQ(head->Links[0].Bone->GetGameObject()->GetName(), "head");
  EXPECT_EQ(head->Links[3].Bone->GetGameObject()->GetName(), "spine_01");
  EXPECT_GT(head->Links[0].Weight, head->Links[1].Weight);
  EXPECT_NE(h->FindHitPoint("hand_l"), nullptr) << "attached colliders have hit points too";
  EXPECT_EQ(h->FindHitPoint("pelvis")->Links.size(), 0u);
  EXPECT_EQ(h->FindHitPoint("Chest"), nullptr);
}

TEST_F(HitReactionTest, BendsTheChainAwayFromTheForceThenFadesBack) {
  HitReaction* h = Effector();
  world.Step();
  RememberRest();
  Transform* head = bones->FindBone("head");
  // A shot from the front, at the face.
  ASSERT_TRUE(h->Hit(*ragdoll->FindCollider("head"), {0, 0, 60}, head->TransformPoint({0, 0.1f, -0.1f})));
  EXPECT_TRUE(h->IsReacting());
  float peakHead = 0.f, peakChest = 0.f, peakLeg = 0.f;
  for (int i = 0; i < 6; ++i) {
    world.Step();
    peakHead = std::max(peakHead, Bent("head"));
    peakChest = std::max(peakChest, Bent("spine_02"));
    peakLeg = std::max(peakLeg, Bent("calf_l"));
  }
  EXPECT_GT(peakHead, 5.f);
  EXPECT_GT(peakChest, 1.f);
  EXPECT_LT(peakChest, peakHead) << "weaker up the chain";
  EXPECT_EQ(peakLeg, 0.f) << "outside the chain";
  EXPECT_LT(Bent("pelvis"), 1e-4f);
  // The ragdoll (kinematic) follows the flinch; the head went back, with the force.
  EXPECT_LT(Angle(ragdoll->FindBody("head")->GetTransform()->GetRotation(), head->GetRotation()), 0.01f);

  // Faded back to the animated pose, exactly, and stays there.
  ASSERT_TRUE(world.StepUntil([&] { return !h->IsReacting(); }, 60));
  world.Step(2);
  for (const auto& [bone, q] : rest) EXPECT_LT(Bent(bone.c_str()), 1e-3f) << bone;
}

TEST_F(HitReactionTest, DirectionAndStrengthOfTheBend) {
  struct Case {
    const char* what;
    Vec3 force;
    float minDegrees, maxDegrees;
    float headZ;  // sign of the head top's move along z
  };
  const Case cases[] = {
      {"push forward", {0, 0, 40}, 4.f, 30.f, 1.f},
      {"push backward", {0, 0, -40}, 4.f, 30.f, -1.f},
      {"weak push", {0, 0, 2}, 0.1f, 2.f, 1.f},
      {"huge push is capped", {0, 0, 1e6f}, 20.f, 30.f * 1.6f, 1.f},
      {"along the lever: no bend", {0, 1, 0}, 0.f, 1e-4f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitReaction* h = Effector();
    world.Step();
    RememberRest();
    Transform* head = bones->FindBone("head");
    const Vec3 before = head->TransformPoint({0, 0.2f, 0});
    const Vec3 point = bones->FindBone("head")->GetPosition() + Vec3(0, 0.1f, 0);  // straight above the head bone
    ASSERT_TRUE(h->HitNamed("head", c.force, point));
    world.Step(3);  // past the rise
    const float bent = Bent("head");
    EXPECT_GE(bent, c.minDegrees);
    EXPECT_LE(bent, c.maxDegrees);
    const float dz = head->TransformPoint({0, 0.2f, 0}).z - before.z;
    if (c.headZ != 0.f) {
      EXPECT_GT(dz * c.headZ, 0.f) << "the head gives way in the force's direction";
    }
    DestroyImmediate(ragdoll->GetGameObject());
  }
}

TEST_F(HitReactionTest, UnknownCollidersAndADisabledEffectorDoNothing) {
  HitReaction* h = Effector();
  GameObject* crate = world.Create("Crate");
  auto* box = crate->AddComponent<BoxCollider>();
  world.Step();
  RememberRest();
  EXPECT_FALSE(h->Hit(*box, {0, 0, 50}, {0, 1.6f, 0}));
  EXPECT_FALSE(h->HitNamed("Head", {0, 0, 50}, {0, 1.6f, 0})) << "no hit point of that name";
  h->SetEnabled(false);
  h->HitNamed("head", {0, 0, 50}, {0, 1.7f, -0.1f});
  world.Step(3);
  EXPECT_FALSE(h->IsReacting());
  for (const auto& [bone, q] : rest) EXPECT_EQ(Bent(bone.c_str()), 0.f) << bone;
}

// Hit zones of a game's own, parented under bones, answer for the nearest bone above them.
TEST_F(HitReactionTest, AColliderRidingOnABoneStandsForThatBonesHitPoint) {
  HitReaction* h = Effector();
  auto zoneUnder = [&](Transform* parent) {
    GameObject* zone = world.Create("Zone");
    zone->GetTransform()->SetParent(parent, false);
    GameObject* inner = zone->CreateChild("Inner");
    return inner->AddComponent<SphereCollider>();
  };
  struct Case {
    const char* under;
    const char* expect;  // null: no hit point
  } cases[] = {{"head", "head"}, {"lowerarm_r", "lowerarm_r"}, {"hand_r", "hand_r"}, {nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.under ? c.under : "the character's root");
    Transform* parent = c.under ? bones->FindBone(c.under) : ragdoll->GetTransform();
    const HitReaction::HitPoint* hp = h->FindHitPointOf(*zoneUnder(parent));
    if (!c.expect) {
      EXPECT_EQ(hp, nullptr);
      continue;
    }
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp, h->FindHitPoint(c.expect));
  }
  world.Step();
  RememberRest();
  ASSERT_TRUE(h->Hit(*zoneUnder(bones->FindBone("head")), {0, 0, 50}, bones->FindBone("head")->TransformPoint({0, 0.1f, -0.1f})));
  world.Step(2);
  EXPECT_GT(Bent("head"), 0.5f);
}

// A game that names its hit points "Head" and "Chest" reaches the skeleton's "head" and
// "spine_02" through the aliases; a name reaching nothing is refused (and logged), not lost.
TEST_F(HitReactionTest, GameNamesReachTheBonesThroughAliases) {
  HitReaction* h = Effector();
  world.Step();
  RememberRest();
  EXPECT_FALSE(h->HitNamed("Head", {0, 0, 50}, {0, 1.7f, -0.1f})) << "no alias yet";
  h->AddHumanoidAliases();
  EXPECT_EQ(h->FindHitPoint("Head"), h->FindHitPoint("head"));
  EXPECT_EQ(h->FindHitPoint("Chest"), h->FindHitPoint("spine_02"));
  ASSERT_TRUE(h->HitNamed("Head", {0, 0, 50}, {0, 1.7f, -0.1f}));
  world.Step(2);
  EXPECT_TRUE(h->IsReacting());
  EXPECT_GT(Bent("head"), 0.5f);
  h->Aliases["Belly"] = "no_such_bone";
  EXPECT_FALSE(h->HitNamed("Belly", {0, 0, 50}, {0, 1.f, 0}));
}

}  // namespace
}  // namespace eng::test
