// Two-bone limb IK: reach, stretch, bend goals, weights and the degenerate inputs.
#include <cmath>

#include "engine/anim/RigBones.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/TwoBoneSolve.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

// One NaN or infinite component fails the whole value.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

// A right arm hanging from a shoulder at (0, 1.5, 0): 0.3 m upper arm, 0.27 m forearm.
class LimbTest : public WorldTest {
 protected:
  // Makes a fresh limb on every call, so a test can loop over cases without one solve's pose
  // leaking into the next. Each bone's length is its child's offset down the local Y axis, so
  // passing 0 puts two joints on the same point.
  void Build(float upperLength = 0.3f, float lowerLength = 0.27f) {
    root = world.Create("Body");
    upper = root->CreateChild("upperarm_r")->GetTransform();
    upper->SetLocalPosition({0, 1.5f, 0});
    lower = upper->GetGameObject()->CreateChild("lowerarm_r")->GetTransform();
    lower->SetLocalPosition({0, -upperLength, 0});
    lower->SetLocalEulerAngles({-20, 0, 0});  // a slight forward bend to start from
    end = lower->GetGameObject()->CreateChild("hand_r")->GetTransform();
    end->SetLocalPosition({0, -lowerLength, 0});
  }
  void ExpectFinite() {
    for (Transform* t : {upper, lower, end}) {
      EXPECT_TRUE(Finite(t->GetPosition()));
      EXPECT_TRUE(Finite(t->GetLocalRotation()));
    }
    EXPECT_NEAR(glm::length(lower->GetPosition() - upper->GetPosition()), glm::length(lower->GetLocalPosition()), 1e-4f)
        << "rotations only: bone lengths hold";
  }
  // These point at the limb of the latest Build and are null before the first one.
  GameObject* root = nullptr;
  Transform *upper = nullptr, *lower = nullptr, *end = nullptr;
};

TEST_F(LimbTest, ReachesReachableTargetsAndStretchesTowardOthers) {
  const Vec3 shoulder{0, 1.5f, 0};
  // The arm reaches 0.3 + 0.27 = 0.57 m. The first five targets lie within that: the first is
  // sqrt(0.04 + 0.04 + 0.09) = 0.41 m from the shoulder. The next two are far outside, and the
  // last sits exactly at full stretch overhead.
  const Vec3 targets[] = {{0.2f, 1.3f, 0.3f}, {0, 1.5f, 0.5f}, {-0.3f, 1.7f, 0.1f}, {0, 1.0f, 0.1f}, {0.1f, 1.6f, -0.2f},
                          {0, 0, 3}, {5, 1.5f, 0}, {0, 1.5f + 0.57f, 0}};
  for (const Vec3& t : targets) {
    SCOPED_TRACE(testing::Message() << "target " << t.x << "," << t.y << "," << t.z);
    Build();
    TwoBoneGoal goal;
    goal.Position = t;
    SolveTwoBone(*upper, *lower, *end, goal);
    ExpectFinite();
    const float reach = glm::length(t - shoulder);
    // The 0.1% margin sends a target at the very limit to the straight-arm branch, where rounding
    // in the length cannot flip the outcome.
    if (reach < 0.57f * 0.999f) {
      EXPECT_LT(glm::length(end->GetPosition() - t), 1e-3f);
    } else {
      // Straight and on the line to the target.
      EXPECT_NEAR(glm::length(end->GetPosition() - shoulder), 0.57f, 2e-3f);
      // The cross product of two unit vectors has the sine of the angle between them as its
      // length, so 1e-3 allows about 0.06 degrees.
      EXPECT_LT(glm::length(glm::cross(glm::normalize(end->GetPosition() - shoulder), glm::normalize(t - shoulder))), 1e-3f);
    }
  }
}

TEST_F(LimbTest, DegenerateInputsNeverWriteNaN) {
  struct Case {
    const char* what;
    float upperLength, lowerLength;
    Vec3 target;
    bool bendGoal;
    Vec3 bend;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"zero-length upper bone", 0.f, 0.27f, {0.1f, 1.3f, 0.2f}, false, {}},
      {"zero-length lower bone", 0.3f, 0.f, {0.1f, 1.3f, 0.2f}, false, {}},
      {"both bones zero", 0.f, 0.f, {0.1f, 1.3f, 0.2f}, false, {}},
      {"target at the shoulder", 0.3f, 0.27f, {0, 1.5f, 0}, false, {}},
      {"target at the shoulder, equal bones", 0.3f, 0.3f, {0, 1.5f, 0}, false, {}},
      {"target straight along the bend goal", 0.3f, 0.27f, {0, 1.5f, 0.4f}, true, {0, 1.5f, 2.f}},
      {"bend goal at the shoulder", 0.3f, 0.27f, {0, 1.2f, 0.3f}, true, {0, 1.5f, 0}},
      {"target at the end already", 0.3f, 0.27f, {0, 1.5f - 0.57f, 0}, false, {}},
      {"NaN target", 0.3f, 0.27f, {nan, 0, 0}, false, {}},
      {"NaN bend goal", 0.3f, 0.27f, {0.1f, 1.3f, 0.2f}, true, {nan, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.upperLength, c.lowerLength);
    TwoBoneGoal goal;
    goal.Position = c.target;
    // The goal holds a pointer, so the bend position must outlive the solve; here it lives in the
    // cases array.
    if (c.bendGoal) goal.BendGoal = &c.bend;
    // The second solve starts from the pose the first one left, so a fully straight or folded limb
    // is tested as a starting pose too.
    SolveTwoBone(*upper, *lower, *end, goal);
    SolveTwoBone(*upper, *lower, *end, goal);
    ExpectFinite();
    // With the target on the shoulder, the hand can come no closer than the difference in bone
    // lengths, 0.3 - 0.27 = 0.03 m. A NaN target fails this comparison and gets only the finite
    // check.
    if (glm::length(c.target - Vec3(0, 1.5f, 0)) < 1e-6f && c.lowerLength != c.upperLength) {
      EXPECT_NEAR(glm::length(end->GetPosition() - c.target), std::fabs(c.upperLength - c.lowerLength), 2e-3f)
          << "folded as close as the bones allow";
    }
  }
}

TEST_F(LimbTest, ElbowBendsTowardTheBendGoal) {
  for (const float side : {-1.f, 1.f}) {
    Build();
    const Vec3 bend{side * 1.f, 1.3f, 0.2f};
    TwoBoneGoal goal;
    // Shoulder and target both have x = 0, so only the bend goal can push the elbow sideways. The
    // target is 0.46 m away, which leaves the elbow about 0.17 m off the line to it, clear of the
    // 0.1 m checked below.
    goal.Position = {0, 1.2f, 0.35f};
    goal.BendGoal = &bend;
    SolveTwoBone(*upper, *lower, *end, goal);
    EXPECT_LT(glm::length(end->GetPosition() - goal.Position), 1e-3f);
    EXPECT_GT(lower->GetPosition().x * side, 0.1f) << "elbow out to side " << side;
  }
}

TEST_F(LimbTest, ComponentWeightsBlendFromTheAnimatedPose) {
  Build();
  auto* ik = root->AddComponent<LimbIK>();
  ik->Upper = upper;
  ik->Lower = lower;
  ik->End = end;
  ik->IKPosition = {0.2f, 1.3f, 0.3f};
  const Vec3 start = end->GetPosition();
  // At zero weight the hand must stay where the pose put it, although a target is set.
  ik->PositionWeight = 0.f;
  ik->Solve();
  EXPECT_LT(glm::length(end->GetPosition() - start), 1e-6f);
  ik->PositionWeight = 1.f;
  ik->RotationWeight = 1.f;
  ik->IKRotation = EulerToQuat({0, 90, 0});
  world.Step();  // enabled solvers run in the frame
  EXPECT_LT(glm::length(end->GetPosition() - ik->IKPosition), 1e-3f);
  EXPECT_LT(Angle(end->GetRotation(), ik->IKRotation), 0.1f);
  ik->PositionWeight = 0.5f;
  // The earlier solve left its rotations on the bones. Without this reset the half-weight blend
  // would start with the hand already on the target, and the lower bound on the distance would
  // fail.
  lower->SetLocalEulerAngles({-20, 0, 0});
  upper->SetLocalRotation(Quat(1, 0, 0, 0));
  ik->Solve();
  const float d = glm::length(end->GetPosition() - ik->IKPosition);
  // Half weight must land in between: still over 1 cm short of the target, yet nearer than the
  // unsolved hand.
  EXPECT_GT(d, 1e-2f);
  EXPECT_LT(d, glm::length(start - ik->IKPosition));
}

// A solver authored on a child object with bone names binds once the rig's bones exist.
TEST_F(LimbTest, BonesNamedInContentBindFromTheRigAboveAtTheFirstSolve) {
  Build();
  // The holder sits beside the arm, not on it, so the names have to be resolved through the rig on
  // the parent.
  GameObject* holder = root->CreateChild("Left Hand IK");
  auto* ik = holder->AddComponent<LimbIK>();
  ik->UpperBone = "upperarm_r";
  ik->LowerBone = "lowerarm_r";
  ik->EndBone = "hand_r";
  ik->IKPosition = {0.2f, 1.3f, 0.3f};
  ik->Solve();
  EXPECT_FALSE(ik->End) << "no rig yet: nothing bound, nothing moved";
  auto* rig = root->AddComponent<RigBones>();
  for (Transform* t : {upper, lower, end}) rig->AddBone(t);
  // The same component solves again without being set up anew: an earlier failed lookup must not
  // stop a later one.
  ik->Solve();
  EXPECT_EQ(ik->End.Get(), end);
  EXPECT_LT(glm::length(end->GetPosition() - ik->IKPosition), 1e-3f);
  ik->EndBone = "no_such_bone";
  // Clearing the bound bone makes the solver go back to the name, which now matches nothing, so
  // the reference has to stay empty.
  ik->End.Reset();
  ik->Solve();
  EXPECT_FALSE(ik->End);
}

}  // namespace
}  // namespace eng::test
