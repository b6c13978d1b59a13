/*
 * Ties dynamic bodies to kinematic ones, or to each other, with hinge, fixed and character joints
 * and measures how well the joints hold while the world steps. Drift compares the world position
 * of a joint's anchor with the point it should stay on, and angles are read from the body's
 * rotation, so the checks do not rest on the joint's own report alone. Peaks are gathered step by
 * step, because a body may swing back before the loop ends. The tests that loop over cases destroy
 * their bodies after each one, as the next case builds at the same place.
 */
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

class JointTest : public PhysicsTest {
 protected:
  // Kinematic, so the joint cannot pull it away: any drift measured against its position comes
  // from the jointed body.
  Rigidbody* Anchor(const Vec3& pos) {
    Rigidbody* rb = DynamicBox("Anchor", pos, Vec3(0.2f));
    rb->SetKinematic(true);
    return rb;
  }
  // Where the joint's anchor on its own body is now, against where it started.
  static float AnchorDrift(const Joint& j, const Vec3& start) {
    return glm::length(j.GetTransform()->TransformPoint(j.GetAnchor()) - start);
  }
  // Signed turn of q about a unit axis (its twist part), in degrees.
  static float TwistAbout(const Quat& q, const Vec3& axis) {
    // The vector part of q along the axis is the sine of half the turn, scaled like q.w, so atan2
    // gives the half angle. A 60 degree turn has along 0.5 and w 0.866, which gives 30, doubled to
    // 60. The same turn stored as -q gives -300, which NormalizeAngle brings back into range.
    const float along = glm::dot(Vec3(q.x, q.y, q.z), axis);
    return NormalizeAngle(2.f * std::atan2(along, q.w) * kRad2Deg);
  }
};

TEST_F(JointTest, HingeSwingsUnderGravityAndStopsAtItsLimit) {
  for (const bool limited : {true, false}) {
    SCOPED_TRACE(limited);
    Rigidbody* base = Anchor(Vec3(0, 10, 0));
    // The door is 2 m long in z and centred at z = 1, so the local anchor (0, 0, -1) lies on its
    // near end, at the base's centre.
    Rigidbody* door = DynamicBox("Door", Vec3(0, 10, 1), Vec3(0.2f, 0.2f, 2.f));
    auto* hinge = door->GetGameObject()->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(base);
    hinge->SetAnchor(Vec3(0, 0, -1));
    hinge->SetAxis(Vec3(1, 0, 0));
    hinge->SetUseLimits(limited);
    hinge->SetLimits(-30.f, 30.f);
    float maxAngle = 0.f, maxDrift = 0.f;
    for (int i = 0; i < 150; ++i) {
      world.Step();
      maxAngle = std::max(maxAngle, std::abs(hinge->GetAngle()));
      maxDrift = std::max(maxDrift, AnchorDrift(*hinge, Vec3(0, 10, 0)));
    }
    EXPECT_TRUE(hinge->IsActive());
    EXPECT_LT(maxDrift, 0.05f) << "the swing into the stop stretches it a little";
    EXPECT_LT(AnchorDrift(*hinge, Vec3(0, 10, 0)), 0.01f);
    // The door turned about x only, by the angle the joint reports.
    const Quat q = door->GetTransform()->GetRotation();
    // Only the sizes are compared, so the test does not fix which way round the hinge counts as
    // positive.
    EXPECT_NEAR(std::abs(TwistAbout(q, axis::Right)), std::abs(hinge->GetAngle()), 1.f);
    if (limited) {
      EXPECT_NEAR(maxAngle, 30.f, 4.f);
    } else {
      EXPECT_GT(maxAngle, 80.f);
    }
    DestroyImmediate(door->GetGameObject());
    DestroyImmediate(base->GetGameObject());
  }
}

TEST_F(JointTest, FixedJointHoldsItsPoseAndFollowsAMovedAnchor) {
  Rigidbody* base = Anchor(Vec3(0, 10, 0));
  // Half extents of 0.1 and 0.25 leave a gap between the two boxes, so nothing but the joint holds
  // the part up against gravity.
  Rigidbody* part = DynamicBox("Part", Vec3(1, 10, 0), Vec3(0.5f));
  auto* joint = part->GetGameObject()->AddComponent<FixedJoint>();
  joint->SetConnectedBody(base);
  world.Step(100);
  EXPECT_LT(glm::length(part->GetTransform()->GetPosition() - Vec3(1, 10, 0)), 0.03f);
  EXPECT_LT(Angle(part->GetTransform()->GetRotation(), Quat(1, 0, 0, 0)), 3.f);
  for (int i = 0; i < 100; ++i) {
    // 100 moves of 0.02 m carry the base 2 m, so the part is expected to go from x = 1 to x = 3.
    // The 20 steps after the loop give it time to settle once the base stands still.
    base->GetTransform()->Translate(Vec3(0.02f, 0, 0), true);
    world.Step();
  }
  world.Step(20);
  EXPECT_LT(glm::length(part->GetTransform()->GetPosition() - Vec3(3, 10, 0)), 0.05f);
}

TEST_F(JointTest, CharacterJointKeepsTwistAndSwingWithinItsLimits) {
  struct Case {
    Vec3 torqueAxis;
    float expectedExtreme;  // signed twist about the limb, or swing about x
    bool twist;
  } cases[] = {{axis::Up, 60.f, true}, {-axis::Up, -20.f, true}, {axis::Right, 30.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedExtreme);
    Rigidbody* base = Anchor(Vec3(0, 10, 0));
    Rigidbody* limb = DynamicBox("Limb", Vec3(0, 9.5f, 0), Vec3(0.2f, 1.f, 0.2f));
    // With gravity off, the applied torque is the only thing that drives the limb towards a limit.
    limb->SetUseGravity(false);
    auto* joint = limb->GetGameObject()->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(base);
    // Half a metre above the limb's centre at 9.5 is y = 10, the base's centre, which is also the
    // start that drift is measured from.
    joint->SetAnchor(Vec3(0, 0.5f, 0));
    joint->SetAxis(Vec3(0, 1, 0));
    joint->SetSwingAxis(Vec3(1, 0, 0));
    // The two twist limits differ on purpose: torque about +y must stop near 60 and about -y near
    // -20, so swapped or negated limits would show.
    joint->SetTwistLimits(-20.f, 60.f);
    joint->SetSwingLimits(30.f, 30.f);
    float extreme = 0.f, maxDrift = 0.f;
    for (int i = 0; i < 120; ++i) {
      limb->AddTorque(c.torqueAxis * 2000.f, ForceMode::Acceleration);
      world.Step();
      const Quat q = limb->GetTransform()->GetRotation();
      // Angle measures the whole turn away from the identity and has no sign, which is enough for
      // the swing case; the twist cases need the sign to tell their limits apart.
      const float a = c.twist ? TwistAbout(q, axis::Up) : Angle(q, Quat(1, 0, 0, 0));
      // Compared by size but stored with its sign, so a twist to -20 is kept as -20.
      if (std::abs(a) > std::abs(extreme)) extreme = a;
      maxDrift = std::max(maxDrift, AnchorDrift(*joint, Vec3(0, 10, 0)));
    }
    EXPECT_NEAR(extreme, c.expectedExtreme, 6.f);
    EXPECT_LT(maxDrift, 0.03f);
    DestroyImmediate(limb->GetGameObject());
    DestroyImmediate(base->GetGameObject());
  }
}

// A three-bone chain held kinematic (animated), then let go: it falls as one piece.
TEST_F(JointTest, KinematicChainMadeDynamicFallsJoined) {
  Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  std::vector<Rigidbody*> bones;
  std::vector<CharacterJoint*> joints;
  GameObject* parent = nullptr;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = parent ? parent->CreateChild("Bone") : Place("Bone", Vec3(0, 3, 0));
    // World positions, although the later bones are children: the origins end up at y = 3, 2.4 and
    // 1.8.
    go->GetTransform()->SetPosition(Vec3(0, 3.f - float(i) * 0.6f, 0));
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.1f);
    capsule->SetHeight(0.5f);
    capsule->SetCenter(Vec3(0, -0.3f, 0));
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    // The first bone has no joint, so joints[i] ties bones[i + 1] to bones[i]; the final loop
    // relies on that offset.
    if (parent) {
      auto* j = go->AddComponent<CharacterJoint>();
      j->SetConnectedBody(parent->GetComponent<Rigidbody>());
      j->SetAxis(Vec3(0, -1, 0));
      joints.push_back(j);
    }
    bones.push_back(rb);
    parent = go;
  }
  world.Step(10);
  EXPECT_FLOAT_EQ(bones[2]->GetTransform()->GetPosition().y, 1.8f) << "kinematic bones stay put";
  // All three are released before the next step, so no bone is left hanging from one that is still
  // kinematic.
  for (Rigidbody* rb : bones) rb->SetKinematic(false);
  bones[0]->AddForce(Vec3(3, 0, 0), ForceMode::VelocityChange);
  world.Step(150);
  EXPECT_LT(bones[0]->GetTransform()->GetPosition().y, 0.5f) << "fell to the ground";
  for (size_t i = 0; i < joints.size(); ++i) {
    const Vec3 here = joints[i]->GetTransform()->TransformPoint(joints[i]->GetAnchor());
    // Bone i + 1 was placed 0.6 m below bone i, so this point on bone i must still meet the
    // joint's anchor after the fall.
    const Vec3 there = bones[i]->GetTransform()->TransformPoint(Vec3(0, -0.6f, 0));
    EXPECT_LT(glm::length(here - there), 0.03f) << "joint " << i;
  }
}

}  // namespace
}  // namespace eng::test
