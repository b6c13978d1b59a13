// The full-body biped solver (hand effectors, bend constraints, the chest lean, driven by a
// grounder) and the limb solver's maintain-rotation and bend-modifier weights.
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBones.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/GrounderIK.h"
#include "engine/ik/LimbIK.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

// Checks the full-body and limb solvers by placing targets, solving on demand and measuring where
// hand and elbow end up. One fixture binds the biped solver to the complete humanoid rig, the
// other builds a bare three-bone arm. Both disable the solver so that it runs only when a test, or
// the grounder it calls, asks for it. Tests solve again with other weights and compare the
// results, which relies on a solve not building on the previous one. AngleBetween gives degrees;
// it takes the absolute dot product because q and -q are the same rotation, and caps it at 1 for
// acos.
float AngleBetween(const Quat& a, const Quat& b) {
  return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
}

class FullBodyIkTest : public WorldTest {
 protected:
  void SetUp() override {
    auto& lib = world.GetEngine().GetSubsystem<AnimationLibrary>();
    lib.SetRoot(LONGSHOT_CONTENT_DIR);
    character = world.Create("Stickman");
    InstantiateRig(*lib.GetRig("humanoid"), *character);
    bones = character->GetComponent<RigBones>();
    body = character->AddComponent<FullBodyBipedIK>();
    ASSERT_TRUE(body->BindHumanoid(*bones));
    body->SetEnabled(false);  // solved by hand below
  }
  Transform* Bone(const char* name) const { return bones->FindBone(name); }
  // The new object is not a child of the character, so it stays where it is while the bones move.
  Transform* Point(const char* name, const Vec3& at) {
    Transform* t = world.Create(name)->GetTransform();
    t->SetPosition(at);
    return t;
  }
  GameObject* character = nullptr;
  RigBones* bones = nullptr;
  FullBodyBipedIK* body = nullptr;
};

TEST_F(FullBodyIkTest, HandEffectorsReachTheirTargetsByTheirWeights) {
  const Vec3 start = Bone("hand_r")->GetPosition();
  // The offset is about 0.415 m long, sqrt(0.0025 + 0.01 + 0.16), against an arm of 0.57 m, so the
  // hand can get there without the chest.
  const Vec3 target = Bone("upperarm_r")->GetPosition() + Vec3(0.05f, -0.1f, 0.4f);  // in reach
  body->RightArm.Effector.Target = Point("Grip", target);
  struct Case {
    float effector, master, expectedShare;
  };
  // The expected share is the product of the two weights, such as 0.5 * 1 = 0.5. The rows with 0
  // follow one that reached the target, so they also show that the hand goes back to its start and
  // does not stay where the last solve left it.
  for (const Case c : {Case{1, 1, 1}, Case{0, 1, 0}, Case{1, 0, 0}, Case{0.5f, 1, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "effector " << c.effector << " master " << c.master);
    body->RightArm.Effector.PositionWeight = c.effector;
    body->Weight = c.master;
    body->Solve();
    const Vec3 hand = Bone("hand_r")->GetPosition();
    if (c.expectedShare == 1.f) {
      EXPECT_LT(glm::length(hand - target), 2e-3f);
    }
    if (c.expectedShare == 0.f) {
      EXPECT_LT(glm::length(hand - start), 1e-4f) << "weight 0 leaves the pose as found";
    }
    if (c.expectedShare == 0.5f) {
      // Half weight is only checked loosely: the hand must have left its start and must stop short
      // of the target, by more than 5 cm each.
      EXPECT_GT(glm::length(hand - start), 0.05f);
      EXPECT_GT(glm::length(hand - target), 0.05f);
    }
  }
}

TEST_F(FullBodyIkTest, BendConstraintTurnsTheElbowTowardItsGoal) {
  const Vec3 shoulder = Bone("upperarm_r")->GetPosition();
  body->RightArm.Effector.Target = Point("Grip", shoulder + Vec3(0, -0.1f, 0.35f));
  body->RightArm.Effector.PositionWeight = 1.f;
  Transform* goal = Point("Elbow goal", shoulder + Vec3(1.f, 0, 0));  // out to the side
  body->RightArm.Bend.BendGoal = goal;
  // The first solve runs without the goal's pull to find where the elbow goes by itself. The goal
  // lies 1 m out along x, so x is the coordinate to compare.
  body->RightArm.Bend.Weight = 0.f;
  body->Solve();
  const float freeX = Bone("lowerarm_r")->GetPosition().x;
  body->RightArm.Bend.Weight = 1.f;
  body->Solve();
  EXPECT_GT(Bone("lowerarm_r")->GetPosition().x, freeX + 0.05f) << "the elbow swings out toward the goal";
  EXPECT_LT(glm::length(Bone("hand_r")->GetPosition() - body->RightArm.Effector.Target->GetPosition()), 2e-3f)
      << "and the hand still reaches";
}

TEST_F(FullBodyIkTest, AnOutOfReachTargetLeansTheChestTowardIt) {
  const Vec3 shoulder = Bone("upperarm_r")->GetPosition();
  const Vec3 far = shoulder + Vec3(0, 0, 0.9f);  // the arm is 0.57 m long
  body->RightArm.Effector.Target = Point("Far", far);
  body->RightArm.Effector.PositionWeight = 1.f;
  // Without the chest's help the 0.57 m arm must miss a target 0.9 m away by at least 0.33 m,
  // which is the baseline for the solve with the full pull.
  body->BodyPull = 0.f;
  body->Solve();
  const float armsOnly = glm::length(Bone("hand_r")->GetPosition() - far);
  body->BodyPull = 1.f;
  body->Solve();
  const float withBody = glm::length(Bone("hand_r")->GetPosition() - far);
  EXPECT_GT(armsOnly, 0.3f);
  EXPECT_LT(withBody, armsOnly - 0.1f) << "the chest leaning brings the hand closer";
}

TEST_F(FullBodyIkTest, AGrounderDrivesTheBodySolverAfterTheLegsEvenAtWeightZero) {
  auto* grounder = character->AddComponent<GrounderIK>();
  ASSERT_TRUE(grounder->BindHumanoid(*bones, character->GetTransform()));
  grounder->GroundHeight = [](const Vec3&, float& h) {
    h = 0.f;
    return true;
  };
  // The body solver's own component has been disabled since SetUp, so the hand can only reach its
  // target if the grounder runs that solver.
  grounder->FullBody = body;
  grounder->SetEnabled(false);
  const Vec3 target = Bone("upperarm_r")->GetPosition() + Vec3(0, -0.1f, 0.4f);
  body->RightArm.Effector.Target = Point("Grip", target);
  body->RightArm.Effector.PositionWeight = 1.f;
  // Weight 0 may switch off the grounder's own effect but not the call to the body solver;
  // returning early would leave the hand where it was.
  grounder->Weight = 0.f;
  grounder->Solve();
  EXPECT_LT(glm::length(Bone("hand_r")->GetPosition() - target), 2e-3f);
}

class LimbWeightsTest : public WorldTest {
 protected:
  void SetUp() override {
    upper = world.Create("upperarm_r")->GetTransform();
    upper->SetPosition({0, 1.5f, 0});
    lower = upper->GetGameObject()->CreateChild("lowerarm_r")->GetTransform();
    lower->SetLocalPosition({0, -0.3f, 0});
    // Starts the elbow slightly bent, since a straight arm has no plane that tells which way to
    // bend.
    lower->SetLocalEulerAngles({-20, 0, 0});
    end = lower->GetGameObject()->CreateChild("hand_r")->GetTransform();
    end->SetLocalPosition({0, -0.27f, 0});
    limb = upper->GetGameObject()->AddComponent<LimbIK>();
    limb->Upper = upper;
    limb->Lower = lower;
    limb->End = end;
    limb->SetEnabled(false);
    // About 0.415 m from the shoulder, within the arm's 0.3 + 0.27 = 0.57 m, so a hand that misses
    // is not out of reach.
    limb->IKPosition = {0.2f, 1.4f, 0.35f};
  }
  Transform *upper = nullptr, *lower = nullptr, *end = nullptr;
  LimbIK* limb = nullptr;
};

TEST_F(LimbWeightsTest, MaintainRotationKeepsTheHandsWorldRotationByItsWeight) {
  const Quat before = end->GetRotation();
  limb->MaintainRotationWeight = 0.f;
  limb->Solve();
  const float turned = AngleBetween(end->GetRotation(), before);
  // An ASSERT, because the last check compares with half of this angle and would prove little if
  // the hand had hardly turned.
  ASSERT_GT(turned, 10.f) << "the solve turns the hand with the forearm";
  limb->MaintainRotationWeight = 1.f;
  limb->Solve();
  EXPECT_LT(AngleBetween(end->GetRotation(), before), 0.05f);
  EXPECT_LT(glm::length(end->GetPosition() - limb->IKPosition), 2e-3f) << "the hand still reaches";
  limb->MaintainRotationWeight = 0.5f;
  limb->Solve();
  // If the free solve turned the hand by 40 degrees, half weight should leave 20, give or take 1.
  // The angle is still measured from the rotation before the first solve.
  EXPECT_NEAR(AngleBetween(end->GetRotation(), before), turned * 0.5f, 1.f);
}

TEST_F(LimbWeightsTest, BendModifierScalesTheBendGoalsPull) {
  Transform* goal = world.Create("Goal")->GetTransform();
  goal->SetPosition({1.f, 1.3f, 0});
  limb->BendGoal = goal;
  limb->BendModifierWeight = 0.f;
  limb->Solve();
  // Holds the elbow's position. Shoulder and target stay the same in all three solves, so a change
  // in this point can only come from the bend.
  const Vec3 animatedPlane = lower->GetPosition();
  // An empty goal gives the plain solve, the yardstick for a modifier of 0.
  limb->BendGoal = {};
  limb->Solve();
  EXPECT_LT(glm::length(lower->GetPosition() - animatedPlane), 1e-4f) << "at 0 the goal changes nothing";
  limb->BendGoal = goal;
  limb->BendModifierWeight = 1.f;
  limb->Solve();
  EXPECT_GT(lower->GetPosition().x, animatedPlane.x + 0.05f) << "at 1 the elbow turns toward the goal";
}

}  // namespace
}  // namespace eng::test
