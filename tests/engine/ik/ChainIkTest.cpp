// Aim, look-at and grounder solvers, and where IK runs in the frame.
#include <cmath>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBones.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/GrounderIK.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/LookAtIK.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

// Poses a humanoid rig with the IK solvers and measures the bones they leave behind. The tests of
// a single solver disable the component and call Solve() by hand, so the result depends on that
// call and not on the frame. The frame-order test leaves the solvers enabled and steps the world
// with an Animator, and the last test copies the character to see whose bones the copy refers to.
// SetUp has to load the rig first, because Bone() and the muzzle depend on its skeleton.
class ChainTest : public WorldTest {
 protected:
  void SetUp() override {
    lib = &world.GetEngine().GetSubsystem<AnimationLibrary>();
    // Must come before GetRig, whose result is dereferenced straight away.
    lib->SetRoot(LONGSHOT_CONTENT_DIR);
    soldier = world.Create("Soldier");
    InstantiateRig(*lib->GetRig("humanoid"), *soldier);
    bones = soldier->GetComponent<RigBones>();
    // A rifle in the right hand, its muzzle along the hand's forward.
    muzzle = bones->FindBone("hand_r")->GetGameObject()->CreateChild("muzzle")->GetTransform();
    muzzle->SetLocalPosition({0, -0.1f, 0.5f});
  }
  Transform* Bone(const char* n) { return bones->FindBone(n); }
  AnimationLibrary* lib = nullptr;
  GameObject* soldier = nullptr;
  RigBones* bones = nullptr;
  Transform* muzzle = nullptr;
};

TEST_F(ChainTest, AimTurnsTheChainUntilTheAxisPointsAtTheTarget) {
  auto* aim = soldier->AddComponent<AimIK>();
  aim->SetEnabled(false);
  aim->Bones = {Bone("spine_01"), Bone("spine_02"), Bone("upperarm_r"), Bone("hand_r")};
  // One weight for each entry of Bones, in the same order: the two spine bones take part with 0.3
  // and 0.4, the arm and hand in full.
  aim->BoneWeights = {0.3f, 0.4f, 1.f, 1.f};
  aim->AimTransform = muzzle;
  // Ahead, to the left, high up and behind. The pose is not reset in between, so each solve starts
  // from the result of the one before.
  const Vec3 targets[] = {{3, 1.6f, 10}, {-6, 0.5f, 4}, {0, 5, 2}, {2, 1.4f, -3}};
  for (const Vec3& t : targets) {
    aim->IKPosition = t;
    aim->Weight = 1.f;
    // The muzzle sits half a metre ahead of the hand, so each turn of the chain also moves the
    // point the aim starts from. One pass may therefore leave an error that the next ones take
    // away.
    aim->Iterations = 8;
    aim->Solve();
    // Axis is given in the muzzle's own space and has to be turned into world space before it is
    // compared with the line to the target.
    const Vec3 dir = muzzle->GetRotation() * aim->Axis;
    EXPECT_LT(Angle(dir, t - muzzle->GetPosition()), 1.f) << t.x << "," << t.y << "," << t.z;
  }
  // Weight 0 is the animated pose, untouched.
  const Quat before = Bone("spine_02")->GetLocalRotation();
  aim->Weight = 0.f;
  aim->IKPosition = {-5, 0, 0};
  aim->Solve();
  // Compared without a tolerance: at weight 0 the rotation may not change even by rounding.
  EXPECT_EQ(Bone("spine_02")->GetLocalRotation(), before);
}

TEST_F(ChainTest, AimPoleRollsThePoleAxisWithoutSpoilingTheAim) {
  auto* aim = soldier->AddComponent<AimIK>();
  aim->SetEnabled(false);
  aim->Bones = {Bone("upperarm_r"), Bone("hand_r")};
  aim->AimTransform = muzzle;
  aim->IKPosition = {0.5f, 1.5f, 6};
  aim->Iterations = 8;
  aim->PoleWeight = 1.f;
  // Straight to the side of the muzzle while the target lies ahead. A pole on the aim line itself
  // would ask for no particular roll.
  aim->PolePosition = muzzle->GetPosition() + Vec3(5, 0, 0);
  aim->Solve();
  const Vec3 dir = muzzle->GetRotation() * aim->Axis;
  EXPECT_LT(Angle(dir, aim->IKPosition - muzzle->GetPosition()), 1.f);
  // Only the roll around the aim line is of interest, so both vectors are flattened onto the plane
  // across it. Otherwise the part of the pole direction that runs along the aim would show as an
  // error no roll can remove.
  const Vec3 poleNow = ProjectOnPlane(muzzle->GetRotation() * aim->PoleAxis, dir);
  const Vec3 poleWant = ProjectOnPlane(aim->PolePosition - muzzle->GetPosition(), dir);
  EXPECT_LT(Angle(poleNow, poleWant), 2.f);
}

TEST_F(ChainTest, LookAtSharesTheTurnBetweenBodyAndHead) {
  auto* look = soldier->AddComponent<LookAtIK>();
  look->SetEnabled(false);
  look->Spine = {Bone("spine_01"), Bone("spine_02")};
  look->Head = Bone("head");
  look->ClampWeight = 0.f;
  const Vec3 target = Bone("head")->GetPosition() + Vec3(10, 0, 10);  // 45 degrees to the right
  look->IKPosition = target;
  struct Case {
    float body, head, spineYaw, headFacingError;
  };
  // The body weight is the share of the 45 degrees that the spine takes: 0.5 gives 22.5 and 1
  // gives 45. A head weight of 1 makes up the rest, so the facing error is near 0; with both at 0
  // the head still looks ahead, 45 degrees off.
  const Case cases[] = {{0.f, 1.f, 0.f, 0.5f}, {0.5f, 1.f, 22.5f, 0.5f}, {1.f, 0.f, 45.f, 1.5f}, {0.f, 0.f, 0.f, 45.f}};
  for (const auto& c : cases) {
    // No animator renews the pose here, so each row has to start from unturned bones or it would
    // inherit the last row's turn.
    for (const char* n : {"spine_01", "spine_02", "head"}) Bone(n)->SetLocalRotation(Quat(1, 0, 0, 0));
    look->BodyWeight = c.body;
    look->HeadWeight = c.head;
    look->Solve();
    const float spineYaw = QuatToEuler(Bone("spine_02")->GetRotation()).y;
    EXPECT_NEAR(spineYaw, c.spineYaw, 1.5f) << "body " << c.body;
    const Vec3 facing = Bone("head")->GetRotation() * axis::Forward;
    EXPECT_NEAR(Angle(facing, target - Bone("head")->GetPosition()), c.headFacingError, 1.5f) << "body " << c.body << " head " << c.head;
  }
  // Straight behind, a full clamp gives no look at all.
  for (const char* n : {"spine_01", "spine_02", "head"}) Bone(n)->SetLocalRotation(Quat(1, 0, 0, 0));
  look->ClampWeight = 1.f;
  look->BodyWeight = 0.5f;
  look->HeadWeight = 1.f;
  look->IKPosition = Bone("head")->GetPosition() + Vec3(0, 0, -5);
  look->Solve();
  EXPECT_LT(Angle(Bone("head")->GetRotation(), Quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(ChainTest, GrounderPutsFeetOnUnevenGroundAndLowersThePelvis) {
  auto* g = soldier->AddComponent<GrounderIK>();
  g->SetEnabled(false);
  ASSERT_TRUE(g->BindHumanoid(*bones, soldier->GetTransform()));
  // A 0.2 m step down under the left foot (x < 0), level ground elsewhere.
  g->GroundHeight = [](const Vec3& p, float& h) {
    h = p.x < 0.f ? -0.2f : 0.f;
    return true;
  };
  const float pelvis0 = Bone("pelvis")->GetPosition().y;
  const float footR0 = Bone("foot_r")->GetPosition().y;
  for (int i = 0; i < 3; ++i) g->Solve();  // no animator: solving again must not pile up
  // The lower ground decides the pelvis offset: of -0.2 on the left and 0 on the right it takes
  // -0.2. If the three solves piled up, it would be -0.6.
  EXPECT_NEAR(g->PelvisOffset(), -0.2f, 1e-5f);
  EXPECT_NEAR(Bone("pelvis")->GetPosition().y, pelvis0 - 0.2f, 1e-4f);
  // The right foot's starting height serves for the left foot too, as both stand level in the
  // unposed rig.
  EXPECT_NEAR(Bone("foot_l")->GetPosition().y, footR0 - 0.2f, 2e-3f);
  EXPECT_NEAR(Bone("foot_r")->GetPosition().y, footR0, 2e-3f) << "the right leg bends to stay on its ground";
  EXPECT_LT(Angle(Bone("foot_r")->GetRotation(), Quat(1, 0, 0, 0)), 0.01f) << "foot rotation as animated";

  // Ground out of reach is followed only as far as the step limit.
  g->MaxStep = 0.1f;
  g->Solve();
  EXPECT_NEAR(Bone("pelvis")->GetPosition().y, pelvis0 - 0.1f, 1e-4f);
}

TEST_F(ChainTest, IkRunsAfterTheAnimatorInTheFrameInEnableOrder) {
  auto* animator = soldier->AddComponent<Animator>();
  animator->SetController(lib->GetController("soldier"));
  auto* hand = soldier->AddComponent<LimbIK>();
  ASSERT_TRUE(hand->BindBones(*bones, "upperarm_l", "lowerarm_l", "hand_l"));
  GameObject* grip = soldier->CreateChild("grip");
  grip->GetTransform()->SetPosition({-0.1f, 1.2f, 0.35f});
  hand->Target = grip->GetTransform();
  auto* look = soldier->AddComponent<LookAtIK>();
  // No Spine is set, so the head has to make the whole turn alone.
  look->Head = Bone("head");
  look->ClampWeight = 0.f;
  look->IKPosition = {5, 1.7f, 5};
  for (int i = 0; i < 30; ++i) {
    world.Step();
    // Checked after each step, because the Animator poses the arm anew in every frame. IK that ran
    // before it would be overwritten and leave the hand away from the grip.
    ASSERT_LT(glm::length(Bone("hand_l")->GetPosition() - grip->GetTransform()->GetPosition()), 1e-3f) << "frame " << i;
  }
  EXPECT_LT(Angle(Bone("head")->GetRotation() * axis::Forward, look->IKPosition - Bone("head")->GetPosition()), 1.f);
}

TEST_F(ChainTest, CopiesOfACharacterPointAtTheirOwnBones) {
  auto* hand = soldier->AddComponent<LimbIK>();
  ASSERT_TRUE(hand->BindBones(*bones, "upperarm_l", "lowerarm_l", "hand_l"));
  auto* g = soldier->AddComponent<GrounderIK>();
  ASSERT_TRUE(g->BindHumanoid(*bones, soldier->GetTransform()));
  // Copied after binding, so the references are already filled with the original's bones and have
  // to be redirected to their counterparts in the copy.
  GameObject* copy = Instantiate(*soldier);
  auto* copyBones = copy->GetComponent<RigBones>();
  ASSERT_TRUE(copyBones);
  // The path is searched below the copy's own root. The original has a bone of the same name, and
  // getting that one would fail here.
  EXPECT_EQ(copyBones->FindBone("head"), copy->Find("pelvis/spine_01/spine_02/neck/head")->GetTransform());
  EXPECT_EQ(copy->GetComponent<LimbIK>()->End.Get(), copyBones->FindBone("hand_l"));
  EXPECT_EQ(copy->GetComponent<GrounderIK>()->Legs.at(1).Foot.Get(), copyBones->FindBone("foot_r"));
  EXPECT_EQ(copy->GetComponent<GrounderIK>()->Root.Get(), copy->GetTransform());
}

}  // namespace
}  // namespace eng::test
