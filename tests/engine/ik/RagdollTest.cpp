// Ragdoll: bodies built from the rig, kinematic follow, the switch to dynamic and back,
// joints holding the limbs, lookups by bone name, forces and blow-ups.
#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/ik/RagdollFixture.h"

namespace eng::test {
namespace {

const char* const kBodies[] = {"pelvis",     "spine_02", "head",    "upperarm_l", "lowerarm_l", "upperarm_r",
                               "lowerarm_r", "thigh_l",  "calf_l",  "thigh_r",    "calf_r"};

float Distance(const Transform* a, const Transform* b) { return glm::length(a->GetPosition() - b->GetPosition()); }

TEST_F(RagdollTest, BuildsElevenBodiesFindableByBoneName) {
  Ragdoll* r = Character();
  ASSERT_EQ(r->PartCount(), std::size(kBodies));
  for (const char* bone : kBodies) {
    SCOPED_TRACE(bone);
    Rigidbody* body = r->FindBody(bone);
    Collider* c = r->FindCollider(bone);
    ASSERT_TRUE(body && c);
    EXPECT_EQ(c->GetGameObject()->GetName(), bone) << "hit tests read the collider's object name";
    EXPECT_TRUE(c->GetGameObject()->GetTransform()->IsChildOf(r->GetTransform())) << "found from the hit by its parents";
    EXPECT_EQ(c->GetAttachedRigidbody(), body);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(r->FindPartOf(*c), r->FindPart(bone));
  }
  // Small bones ride on their neighbour's body.
  const std::pair<const char*, const char*> attached[] = {
      {"hand_l", "lowerarm_l"}, {"foot_r", "calf_r"}, {"neck", "head"}, {"spine_01", "pelvis"}};
  for (const auto& [bone, body] : attached) {
    SCOPED_TRACE(bone);
    Collider* c = r->FindCollider(bone);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetAttachedRigidbody(), r->FindBody(body));
    EXPECT_EQ(r->FindBody(bone), nullptr);
  }
  // Shapes come from the bones' drawn primitives.
  EXPECT_NE(dynamic_cast<SphereCollider*>(r->FindCollider("head")), nullptr);
  auto* arm = dynamic_cast<CapsuleCollider*>(r->FindCollider("upperarm_l"));
  ASSERT_NE(arm, nullptr);
  EXPECT_FLOAT_EQ(arm->GetRadius(), 0.05f);
  EXPECT_NE(dynamic_cast<BoxCollider*>(r->FindCollider("pelvis")), nullptr);
  EXPECT_EQ(r->FindCollider("tail"), nullptr);
  EXPECT_EQ(r->FindBody("tail"), nullptr);
  float mass = 0.f;
  for (const char* bone : kBodies) mass += r->FindBody(bone)->GetMass();
  EXPECT_NEAR(mass, r->TotalMass, 1e-3f);
  EXPECT_EQ(r->GetMainBody(), r->FindBody("pelvis"));
}

TEST_F(RagdollTest, CopyOfABuiltCharacterHasItsOwnBodies) {
  Ragdoll* original = Character();
  GameObject* copy = Instantiate(*original->GetGameObject());
  copy->GetTransform()->SetPosition({3, 0, 0});
  world.Step();
  Ragdoll* r = copy->GetComponent<Ragdoll>();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->PartCount(), original->PartCount());
  for (const char* bone : kBodies) {
    SCOPED_TRACE(bone);
    ASSERT_NE(r->FindBody(bone), nullptr);
    EXPECT_NE(r->FindBody(bone), original->FindBody(bone));
    EXPECT_TRUE(r->FindBody(bone)->GetTransform()->IsChildOf(copy->GetTransform()));
    EXPECT_TRUE(r->GetPart(static_cast<size_t>(r->FindPart(bone))).Bone->IsChildOf(copy->GetTransform()));
  }
  EXPECT_NEAR(r->FindBody("head")->GetTransform()->GetPosition().x, 3.f, 1e-4f);
  EXPECT_EQ(copy->GetTransform()->Find("Ragdoll")->ChildCount(), std::size(kBodies)) << "not built a second time";
  // Each ragdoll's bodies share a collision group of their own.
  const uint32_t group = r->GetMainBody()->GetCollisionGroup();
  EXPECT_NE(group, 0u);
  EXPECT_NE(group, original->GetMainBody()->GetCollisionGroup());
  for (const char* bone : kBodies) EXPECT_EQ(r->FindBody(bone)->GetCollisionGroup(), group);
}

TEST_F(RagdollTest, BodiesOfOneCollisionGroupPassThroughEachOther) {
  for (const uint32_t group : {0u, 7u}) {
    SCOPED_TRACE(group);
    auto drop = [&](const char* name, float y) {
      GameObject* go = world.Create(name);
      go->GetTransform()->SetPosition({0, y, 0});
      go->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f));
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetCollisionGroup(group);
      return rb;
    };
    Rigidbody* floor = drop("Floor", 5.f);
    floor->SetKinematic(true);
    Rigidbody* box = drop("Box", 6.f);
    world.Step(60);
    if (group == 0) {
      EXPECT_NEAR(box->GetPosition().y, 5.5f, 0.05f) << "rests on the other body";
    } else {
      EXPECT_LT(box->GetPosition().y, 4.f) << "fell through";
    }
    DestroyImmediate(floor->GetGameObject());
    DestroyImmediate(box->GetGameObject());
  }
}

TEST_F(RagdollTest, KinematicBodiesFollowTheAnimationExactly) {
  Ground();
  Ragdoll* r = Character(Vec3(0.f), true);
  for (int frame = 0; frame < 40; ++frame) {
    world.Step();
    for (size_t i = 0; i < r->PartCount(); ++i) {
      const Ragdoll::Part& p = r->GetPart(i);
      EXPECT_LT(glm::length(p.Body->GetTransform()->GetPosition() - p.Bone->GetPosition()), 1e-5f);
      EXPECT_LT(Angle(p.Body->GetTransform()->GetRotation(), p.Bone->GetRotation()), 0.01f);
    }
  }
  // The bones show the animation untouched.
  EXPECT_NEAR(bones->FindBone("pelvis")->GetLocalPosition().x, anim->Amplitude * std::sin(2.f * anim->T), 1e-5f);
  // A shot in this frame meets the head where it is drawn.
  const Vec3 head = bones->FindBone("head")->GetTransform()->TransformPoint({0, 0.1f, 0.01f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(head + Vec3(0, 0, -2), axis::Forward, 5.f, layers::kAll, hit));
  EXPECT_EQ(hit.Collider, r->FindCollider("head"));
}

TEST_F(RagdollTest, DynamicFallsOntoTheGroundWithLimbsHeldByTheirJointsAndReturnsToKinematic) {
  Ground();
  Ragdoll* r = Character();
  world.Step(2);
  // A push so it does not just fold straight down.
  r->SetMode(Ragdoll::Mode::Dynamic);
  r->FindBody("spine_02")->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  float lowest = 10.f, maxAnchorGap = 0.f;
  for (int frame = 0; frame < 200; ++frame) {
    world.Step();
    for (size_t i = 0; i < r->PartCount(); ++i) {
      const Ragdoll::Part& p = r->GetPart(i);
      lowest = std::min(lowest, p.Body->GetPosition().y);
      if (p.Parent < 0) continue;
      const auto* joint = p.Body->GetGameObject()->GetComponent<Joint>();
      ASSERT_NE(joint, nullptr);
      ASSERT_TRUE(joint->IsActive());
      // The joint's anchor seen from both bodies: the limb stays attached.
      const Vec3 anchor = p.Body->GetTransform()->TransformPoint(joint->GetAnchor());
      const Transform* parent = r->GetPart(static_cast<size_t>(p.Parent)).Body->GetTransform();
      const Transform* parentBone = r->GetPart(static_cast<size_t>(p.Parent)).Bone.Get();
      const Vec3 restInParent = parentBone->InverseTransformPoint(p.Bone->GetTransform()->TransformPoint(joint->GetAnchor()));
      maxAnchorGap = std::max(maxAnchorGap, glm::length(parent->TransformPoint(restInParent) - anchor));
    }
  }
  const Rigidbody* pelvis = r->GetMainBody();
  EXPECT_LT(pelvis->GetPosition().y, 0.4f) << "it fell";
  EXPECT_GT(lowest, -0.08f) << "nothing sank through the ground";
  EXPECT_LT(maxAnchorGap, 0.05f);
  EXPECT_LT(glm::length(pelvis->GetVelocity()), 0.5f) << "it came to rest";
  // The drawn bones lie where the bodies are.
  for (size_t i = 0; i < r->PartCount(); ++i) {
    const Ragdoll::Part& p = r->GetPart(i);
    EXPECT_LT(Distance(p.Bone.Get(), p.Body->GetTransform()), 1e-4f);
  }
  // Hinges stayed within their limits (a little give at the stops).
  for (const char* bone : {"lowerarm_l", "lowerarm_r", "calf_l", "calf_r"}) {
    const auto* hinge = r->FindBody(bone)->GetGameObject()->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_GE(hinge->GetAngle(), hinge->GetMinLimit() - 8.f) << bone;
    EXPECT_LE(hinge->GetAngle(), hinge->GetMaxLimit() + 8.f) << bone;
  }
  // Knees fold backward and elbows forward, never the other way.
  for (const auto& [bone, sign] : {std::pair{"calf_l", -1.f}, {"calf_r", -1.f}, {"lowerarm_l", 1.f}, {"lowerarm_r", 1.f}}) {
    const Ragdoll::Part& p = r->GetPart(static_cast<size_t>(r->FindPart(bone)));
    const Vec3 dir = glm::inverse(r->GetPart(static_cast<size_t>(p.Parent)).Body->GetRotation()) *
                     (p.Body->GetRotation() * Vec3(0, -1, 0));
    EXPECT_GT(sign * dir.z, -0.25f) << bone;
  }
  // Cone-twist limbs: the limb's direction stays inside its swing cone around the parent's.
  for (const char* bone : {"upperarm_l", "thigh_r", "head", "spine_02"}) {
    const int i = r->FindPart(bone);
    const Ragdoll::Part& p = r->GetPart(static_cast<size_t>(i));
    const auto* j = p.Body->GetGameObject()->GetComponent<CharacterJoint>();
    ASSERT_NE(j, nullptr);
    const Quat rel = glm::inverse(r->GetPart(static_cast<size_t>(p.Parent)).Body->GetRotation()) * p.Body->GetRotation();
    const float swing = Angle(j->GetAxis(), rel * j->GetAxis());
    EXPECT_LE(swing, std::max(j->GetSwing1Limit(), j->GetSwing2Limit()) + 8.f) << bone;
  }

  // At rest it goes to sleep: the ragdoll's own per-frame work does not keep it awake.
  world.Step(150);
  for (size_t i = 0; i < r->PartCount(); ++i) EXPECT_TRUE(r->GetPart(i).Body->IsSleeping()) << i;

  // Back to kinematic: bodies and bones return to the animated (rest) pose.
  r->SetMode(Ragdoll::Mode::Kinematic);
  world.Step();
  EXPECT_TRUE(r->GetMainBody()->IsKinematic());
  EXPECT_NEAR(bones->FindBone("pelvis")->GetPosition().y, 0.95f, 1e-4f);
  for (size_t i = 0; i < r->PartCount(); ++i) {
    const Ragdoll::Part& p = r->GetPart(i);
    EXPECT_LT(Distance(p.Bone.Get(), p.Body->GetTransform()), 1e-5f);
  }
}

TEST_F(RagdollTest, BodiesLetGoOneByOneAreMappedOneByOne) {
  Ground();
  Ragdoll* r = Character(Vec3(0.f), true);
  world.Step(2);
  // Only the left forearm goes limp; the rest keeps following the animation.
  r->FindBody("lowerarm_l")->SetKinematic(false);
  world.Step(30);
  Transform* fore = bones->FindBone("lowerarm_l");
  EXPECT_LT(Distance(fore, r->FindBody("lowerarm_l")->GetTransform()), 1e-5f) << "the bone shows its body";
  EXPECT_LT(Distance(r->FindBody("upperarm_l")->GetTransform(), bones->FindBone("upperarm_l")), 1e-5f);
  EXPECT_NEAR(bones->FindBone("pelvis")->GetLocalPosition().x, anim->Amplitude * std::sin(2.f * anim->T), 1e-5f);
  EXPECT_LT(Distance(fore, bones->FindBone("upperarm_l")), 0.35f) << "still on its elbow";
  // Every body let go directly, as a simple ragdoll does: the whole body falls.
  anim->SetEnabled(false);
  Rigidbody* bodies[16];
  const int n = r->GetBodies(bodies);
  ASSERT_EQ(n, 11);
  for (int i = 0; i < n; ++i) bodies[i]->SetKinematic(false);
  world.Step(100);
  EXPECT_LT(bones->FindBone("pelvis")->GetPosition().y, 0.5f);
  EXPECT_LT(Distance(bones->FindBone("pelvis"), r->GetMainBody()->GetTransform()), 1e-5f);
  r->SetMode(Ragdoll::Mode::Kinematic);
  world.Step();
  EXPECT_TRUE(r->FindBody("head")->IsKinematic());
  EXPECT_NEAR(bones->FindBone("pelvis")->GetPosition().y, 0.95f, 1e-4f);
}

// A small bone riding on a neighbour's body can go on its own (a limb blown off): the
// ragdoll stops mapping it instead of reading and writing the freed bone.
TEST_F(RagdollTest, AnAttachedBoneDestroyedOnItsOwnIsNoLongerMapped) {
  Ground();
  Ragdoll* r = Character(Vec3(0.f), true);
  world.Step(3);
  Transform* hand = bones->FindBone("hand_l");
  ASSERT_NE(hand, nullptr);
  DestroyImmediate(hand->GetGameObject());
  world.Step(5);  // kinematic: the bodies still follow the animation
  for (size_t i = 0; i < r->PartCount(); ++i) {
    const Ragdoll::Part& p = r->GetPart(i);
    EXPECT_LT(Distance(p.Bone.Get(), p.Body->GetTransform()), 1e-5f) << p.Bone->GetGameObject()->GetName();
  }
  r->SetMode(Ragdoll::Mode::Dynamic);  // dynamic: the bones are written from the bodies
  world.Step(30);
  const Transform* fore = bones->FindBone("lowerarm_l");
  EXPECT_LT(Distance(fore, r->FindBody("lowerarm_l")->GetTransform()), 1e-5f);
  EXPECT_TRUE(std::isfinite(fore->GetPosition().y));
}

TEST_F(RagdollTest, ForcesOnTheStruckBodyAndBlowUpsStayFinite) {
  Ground();
  Ragdoll* r = Character();
  world.Step();
  r->SetMode(Ragdoll::Mode::Dynamic);
  // A bullet on the head pushes the head body, not the legs.
  Collider* head = r->FindCollider("head");
  const Vec3 point = head->GetTransform()->TransformPoint(head->GetCenter());
  EXPECT_TRUE(r->AddForceAtPosition(*head, {0, 0, 30}, point));
  EXPECT_GT(r->FindBody("head")->GetVelocity().z, 1.f);
  EXPECT_NEAR(r->FindBody("calf_l")->GetVelocity().z, 0.f, 1e-4f);
  Collider& ground = *world.GetScene().Find("Ground")->GetComponent<Collider>();
  EXPECT_FALSE(r->AddForceAtPosition(ground, {0, 0, 30}, point)) << "not one of ours";

  const float nan = std::nanf("");
  r->AddForceAtPosition(*head, {nan, 0, 0}, point);
  r->AddForceAtPosition(*r->FindCollider("pelvis"), {1e9f, 3e8f, -2e9f}, point, ForceMode::Impulse);
  r->AddExplosionForce(1e8f, r->GetCenterOfMass() + Vec3(0.2f, -0.5f, 0.f), 5.f, 1.f, ForceMode::Impulse);
  for (int frame = 0; frame < 250; ++frame) {
    world.Step();
    for (size_t i = 0; i < r->PartCount(); ++i) {
      const Ragdoll::Part& p = r->GetPart(i);
      ASSERT_TRUE(Finite(p.Body->GetPosition()) && Finite(p.Body->GetRotation()) && Finite(p.Body->GetVelocity()))
          << p.Bone->GetGameObject()->GetName() << " frame " << frame;
      ASSERT_TRUE(Finite(p.Bone->GetPosition()) && Finite(p.Bone->GetRotation()));
    }
    if (frame == 0) {
      // The cap holds the flight to a sane distance.
      EXPECT_LT(glm::length(r->GetMainBody()->GetPosition() - Vec3(0, 0.95f, 0)), 4.f * r->MaxSpeed * kStep);
    }
    if (frame == 10) {
      // Stopped in mid air, it drops back in one piece and comes to rest on the ground.
      r->SetVelocityZero();
      for (size_t i = 0; i < r->PartCount(); ++i) {
        Rigidbody* rb = r->GetPart(i).Body.Get();
        Vec3 p = rb->GetPosition();
        rb->GetTransform()->SetPosition({p.x, std::clamp(p.y, 0.5f, 3.f), p.z});
      }
    }
  }
  for (size_t i = 0; i < r->PartCount(); ++i) {
    const Ragdoll::Part& p = r->GetPart(i);
    EXPECT_GT(p.Body->GetPosition().y, -0.1f);
    EXPECT_LT(glm::length(p.Body->GetVelocity()), 1.f);
    if (p.Parent < 0) continue;
    EXPECT_LT(Distance(p.Body->GetTransform(), r->GetPart(static_cast<size_t>(p.Parent)).Body->GetTransform()), 0.7f)
        << "still joined: " << p.Bone->GetGameObject()->GetName();
  }
}

TEST_F(RagdollTest, LetGoAfterFramesNothingCouldSeeItStartsAsOneThatWasWatchedThroughout) {
  // Two soldiers swaying alike: nothing on the first one's layer can meet it, while a
  // weightless ball far off keeps the second one's layer in every step's sight.
  constexpr int kUnseen = 5, kSeen = 6, kBall = 7;
  Physics::IgnoreLayerCollision(kBall, kUnseen);
  Ground();
  const Vec3 offset(10.f, 0.f, 0.f);
  Ragdoll* ragdolls[2] = {};
  for (int k = 0; k < 2; ++k) {
    GameObject* c = world.Create(k == 0 ? "Unseen" : "Seen");
    c->GetTransform()->SetPosition(k == 0 ? Vec3(0.f) : offset);
    InstantiateRig(*rig, *c);
    auto* b = c->GetComponent<RigBones>();
    auto* r = c->AddComponent<Ragdoll>();
    r->Layer = k == 0 ? kUnseen : kSeen;
    ASSERT_TRUE(r->Build());
    auto* sway = c->AddComponent<SwayAnimation>();
    sway->Pelvis = b->FindBone("pelvis");
    sway->Arm = b->FindBone("upperarm_l");
    ragdolls[k] = r;
  }
  GameObject* ball = world.Create("Ball");
  ball->SetLayer(kBall);
  ball->GetTransform()->SetPosition({100, 50, 100});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>()->SetUseGravity(false);

  world.Step(30);
  for (Ragdoll* r : ragdolls) r->SetMode(Ragdoll::Mode::Dynamic);
  const Ragdoll& unseen = *ragdolls[0];
  const Ragdoll& seen = *ragdolls[1];
  for (size_t i = 0; i < unseen.PartCount(); ++i) {
    SCOPED_TRACE(i);
    const Rigidbody& a = *unseen.GetPart(i).Body;
    const Rigidbody& b = *seen.GetPart(i).Body;
    EXPECT_LT(glm::length(a.GetPosition() - unseen.GetPart(i).Bone->GetPosition()), 1e-5f) << "starts on its bone";
    EXPECT_LT(glm::length(a.GetPosition() + offset - b.GetPosition()), 1e-4f);
    EXPECT_LT(Angle(a.GetRotation(), b.GetRotation()), 0.01f);
    EXPECT_LT(glm::length(a.GetVelocity() - b.GetVelocity()), 1e-3f);
    EXPECT_GT(glm::length(a.GetVelocity()), 0.f) << "carries the sway on";
  }
  // The same fall, to rounding (the two stand at different places).
  world.Step(20);
  for (size_t i = 0; i < unseen.PartCount(); ++i) {
    SCOPED_TRACE(i);
    const Rigidbody& a = *unseen.GetPart(i).Body;
    const Rigidbody& b = *seen.GetPart(i).Body;
    EXPECT_LT(glm::length(a.GetPosition() + offset - b.GetPosition()), 2e-4f);
    EXPECT_LT(glm::length(a.GetVelocity() - b.GetVelocity()), 5e-3f);
    EXPECT_LT(glm::length(a.GetAngularVelocity() - b.GetAngularVelocity()), 1.f) << "degrees per second";
  }
}

}  // namespace
}  // namespace eng::test
