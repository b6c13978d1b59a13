// Active ragdoll: the three weights, the modes and the dead state.
#include "engine/anim/Animator.h"
#include "tests/engine/ik/RagdollFixture.h"

namespace eng::test {
namespace {

// Puts a physics ragdoll under an ActiveRagdoll and compares where its bodies go with the pose the
// animation asks for. The Ragdoll supplies bodies and targets, the ActiveRagdoll the muscle, pin
// and mapping weights. A test builds a puppet, lets the world settle for a few steps, sets weights
// and then switches to active mode or to the dead state; the steps after that give the bodies time
// to respond. Puppet stores the newest ragdoll in the fixture, where PelvisError and the tests
// read it, so it has to be called first.
class ActiveRagdollTest : public RagdollTest {
 protected:
  // BlendTime is set to 0 so that the mapping weight counts at once and a test need not wait for a
  // blend; the blend test sets its own time. Pass false where a test needs a still pose, such as a
  // pelvis target that stays at 0.95 m.
  ActiveRagdoll* Puppet(bool animated = true) {
    ragdoll = Character(Vec3(0.f), animated);
    auto* c = ragdoll->GetGameObject()->AddComponent<ActiveRagdoll>();
    c->BlendTime = 0.f;
    return c;
  }
  // Part 0 is taken to be the part of the main body, so both points belong to the pelvis.
  float PelvisError() const {
    return glm::length(ragdoll->GetMainBody()->GetPosition() - ragdoll->TargetPosition(0));
  }
  Ragdoll* ragdoll = nullptr;
};

TEST_F(ActiveRagdollTest, MusclesAndPinsHoldTheAnimatedPoseAndLetGoAtZero) {
  struct Case {
    const char* what;
    float muscle, pin;
    bool falls;
    bool keepsPose;  // the arm keeps its animated angle to the chest
  };
  const Case cases[] = {
      {"muscles and pins at 1", 1.f, 1.f, false, true},
      {"muscles at 1, pins at 0: falls in pose", 1.f, 0.f, true, true},
      {"both at 0: limp", 0.f, 0.f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActiveRagdoll* puppet = Puppet();
    world.Step(3);
    puppet->SetMuscleWeight(c.muscle);
    puppet->SetPinWeight(c.pin);
    puppet->SetMode(ActiveRagdoll::Mode::Active);
    ASSERT_TRUE(ragdoll->IsDynamic());
    float worst = 0.f;
    for (int step = 0; step < 10; ++step) {
      world.Step();
      // Keeps the largest error of the ten steps and not the last one, so a pinned pelvis that
      // jumps away and comes back still fails.
      worst = std::max(worst, PelvisError());
    }
    // Positive when the body is below its target. Ten steps of 0.02 s are 0.2 s, and 0.5 * 9.81 *
    // 0.2 * 0.2 is about 0.2 m, so the limit of 0.1 m leaves half of the fall as slack.
    const float drop = ragdoll->TargetPosition(0).y - ragdoll->GetMainBody()->GetPosition().y;
    const int arm = ragdoll->FindPart("upperarm_l"), chest = ragdoll->FindPart("spine_02");
    // inverse(chest) * arm is the arm's rotation as seen from the chest. If the whole body tumbles
    // by 40 degrees, both factors turn alike and the result stays the same, so falling alone does
    // not count as losing the pose.
    const Quat animRel = glm::inverse(ragdoll->TargetRotation(static_cast<size_t>(chest))) *
                         ragdoll->TargetRotation(static_cast<size_t>(arm));
    const Quat bodyRel = glm::inverse(ragdoll->FindBody("spine_02")->GetRotation()) * ragdoll->FindBody("upperarm_l")->GetRotation();
    if (c.falls) {
      EXPECT_GT(drop, 0.1f) << "0.2 s of free fall is about 0.2 m";
    } else {
      EXPECT_LT(worst, 0.01f) << "within a centimetre of the animated pelvis at every step";
    }
    // Held by muscles the arm stays within a few degrees of its animated angle (about 2 with
    // pins, 4 in free fall); a limp arm swings well past that (about 11).
    if (c.keepsPose) {
      EXPECT_LT(Angle(animRel, bodyRel), 6.f);
    } else {
      EXPECT_GT(Angle(animRel, bodyRel), 8.f) << "the swinging animation is not followed";
    }
    // The next row builds its character at the same spot, so this one has to be gone at once.
    DestroyImmediate(ragdoll->GetGameObject());
  }
}

TEST_F(ActiveRagdollTest, MusclesHoldThePoseAgainstTheParentNotTheWorld) {
  Ground();
  ActiveRagdoll* puppet = Puppet(false);
  world.Step(2);
  // With the pins at 0 nothing ties the bodies to their animated places in the world. Only the
  // muscles act, at their default weight of 1.
  puppet->SetPinWeight(0.f);
  puppet->SetMode(ActiveRagdoll::Mode::Active);
  // VelocityChange ignores mass, so each of these upper parts gains 4 m/s along x while the pelvis
  // and legs get nothing. That tips the figure over.
  for (const char* bone : {"spine_02", "head", "upperarm_l", "upperarm_r", "lowerarm_l", "lowerarm_r"})
    ragdoll->FindBody(bone)->AddForce({4, 0, 0}, ForceMode::VelocityChange);
  world.Step(60);
  // Stiff but unpinned, it topples over as one piece.
  const Quat pelvis = ragdoll->GetMainBody()->GetRotation();
  // This and the loop below belong together: a pelvis more than 30 degrees off shows that muscles
  // do not hold the body upright in the world, and joints within 10 degrees show that they do hold
  // its shape.
  EXPECT_GT(Angle(pelvis, ragdoll->TargetRotation(0)), 30.f);
  for (const char* bone : {"spine_02", "thigh_l", "calf_r"}) {
    const int i = ragdoll->FindPart(bone);
    const int parent = ragdoll->GetPart(static_cast<size_t>(i)).Parent;
    const Quat rel = glm::inverse(ragdoll->GetPart(static_cast<size_t>(parent)).Body->GetRotation()) *
                     ragdoll->GetPart(static_cast<size_t>(i)).Body->GetRotation();
    EXPECT_LT(Angle(rel, Quat(1, 0, 0, 0)), 10.f) << bone;
  }
}

TEST_F(ActiveRagdollTest, MappingWeightChoosesWhichPoseIsDrawn) {
  ActiveRagdoll* puppet = Puppet(false);
  world.Step(2);
  // Limp bodies fall away from the still animation, which makes the two poses differ enough to
  // tell which one is drawn.
  puppet->SetMuscleWeight(0.f);
  puppet->SetPinWeight(0.f);
  puppet->SetMappingWeight(0.f);
  puppet->SetMode(ActiveRagdoll::Mode::Active);
  world.Step(15);
  Transform* pelvis = bones->FindBone("pelvis");
  const Rigidbody* body = ragdoll->GetMainBody();
  // Fifteen steps are 0.3 s of fall, about 0.44 m, so a gap of 0.2 m is reached with room to
  // spare.
  EXPECT_GT(0.95f - body->GetPosition().y, 0.2f);
  EXPECT_NEAR(pelvis->GetPosition().y, 0.95f, 1e-5f) << "mapping 0 draws the animation";
  puppet->SetMappingWeight(0.5f);
  world.Step();
  // Halfway between animation and body: with the body at 0.45, the drawn pelvis would be at 0.5 *
  // (0.95 + 0.45) = 0.70.
  EXPECT_NEAR(pelvis->GetPosition().y, 0.5f * (0.95f + body->GetTransform()->GetPosition().y), 1e-3f);
  puppet->SetMappingWeight(1.f);
  world.Step();
  EXPECT_LT(glm::length(pelvis->GetPosition() - body->GetTransform()->GetPosition()), 1e-5f);
  // Back to kinematic: the drawn pose is the animation again and the bodies sit on it.
  puppet->SetMode(ActiveRagdoll::Mode::Kinematic);
  world.Step();
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_NEAR(pelvis->GetPosition().y, 0.95f, 1e-5f);
  EXPECT_NEAR(body->GetPosition().y, 0.95f, 1e-4f);
}

TEST_F(ActiveRagdollTest, PerMuscleWeightsAndBlendIntoSimulation) {
  ActiveRagdoll* puppet = Puppet(false);
  world.Step(2);
  ASSERT_NE(puppet->FindMuscle("head"), nullptr);
  EXPECT_EQ(puppet->FindMuscle("tail"), nullptr);
  puppet->FindMuscle("calf_l")->PinWeight = 0.f;
  puppet->SetPinWeight(0.5f);
  // A muscle's own weight and the global one both count: the calf has 0 of its own and stays at 0,
  // while the head, left at its default, gets the global 0.5.
  EXPECT_FLOAT_EQ(puppet->EffectivePinWeight(static_cast<size_t>(ragdoll->FindPart("calf_l"))), 0.f);
  EXPECT_FLOAT_EQ(puppet->EffectivePinWeight(static_cast<size_t>(ragdoll->FindPart("head"))), 0.5f);
  puppet->SetPinWeight(7.f);
  EXPECT_FLOAT_EQ(puppet->GetPinWeight(), 1.f) << "weights stay in 0..1";

  // The drawn pose takes BlendTime to move from the animation onto the bodies.
  puppet->BlendTime = 0.2f;
  puppet->SetMappingWeight(1.f);
  puppet->SetMuscleWeight(0.f);
  puppet->SetPinWeight(0.f);
  puppet->SetMode(ActiveRagdoll::Mode::Active);
  world.Step(2);
  // Two steps of 0.02 s into a blend of 0.2 s give 0.04 / 0.2 = 0.2. After ten more the ratio
  // would be 1.2, so the last check also shows that the weight stops at 1.
  EXPECT_NEAR(ragdoll->GetMappingWeight(), 2.f * world.Dt() / 0.2f, 1e-4f);
  world.Step(10);
  EXPECT_FLOAT_EQ(ragdoll->GetMappingWeight(), 1.f);
}

TEST_F(ActiveRagdollTest, DeathFadesMusclesAndPinsOverTheKillDuration) {
  ActiveRagdoll* puppet = Puppet(false);
  world.Step(2);
  puppet->KillDuration = 0.2f;
  // The puppet was never switched to active, so the two checks below show that death does this by
  // itself.
  puppet->SetState(ActiveRagdoll::State::Dead);
  EXPECT_EQ(puppet->GetMode(), ActiveRagdoll::Mode::Active);
  EXPECT_TRUE(ragdoll->IsDynamic());
  world.Step(5);
  // Five steps are 0.1 s, half of the 0.2 s fade, hence 0.5. Six more reach 0.22 s, past the end,
  // where the weights must rest at 0 and not go below.
  EXPECT_NEAR(puppet->EffectiveMuscleWeight(0), 0.5f, 1e-3f);
  EXPECT_NEAR(puppet->EffectivePinWeight(0), 0.5f, 1e-3f);
  world.Step(6);
  EXPECT_FLOAT_EQ(puppet->EffectiveMuscleWeight(0), 0.f);
  EXPECT_FLOAT_EQ(puppet->EffectivePinWeight(0), 0.f);
  world.Step(20);
  EXPECT_LT(ragdoll->GetMainBody()->GetPosition().y, 0.8f) << "limp bodies fall";
  puppet->SetState(ActiveRagdoll::State::Alive);
  // Read without a step in between: coming back to life restores the weight at once.
  EXPECT_FLOAT_EQ(puppet->EffectiveMuscleWeight(0), 1.f);
}

// A game that fades the global weights itself turns the controller's own fade off: death
// then only lets the body go active, and the weights are the game's alone.
TEST_F(ActiveRagdollTest, WithoutItsOwnFadeDeathLeavesTheWeightsToTheOwner) {
  ActiveRagdoll* puppet = Puppet(false);
  world.Step(2);
  puppet->KillDuration = 0.2f;
  puppet->OwnDeathFade = false;
  puppet->SetMuscleWeight(0.8f);
  puppet->SetState(ActiveRagdoll::State::Dead);
  EXPECT_EQ(puppet->GetMode(), ActiveRagdoll::Mode::Active);
  // Twenty steps are 0.4 s, twice KillDuration, so a fade that still ran would have reached 0 by
  // now.
  world.Step(20);
  EXPECT_NEAR(puppet->EffectiveMuscleWeight(0), 0.8f, 1e-4f);
  EXPECT_NEAR(puppet->EffectivePinWeight(0), 1.f, 1e-4f);
  // The owner's own writes must still take effect while the puppet is dead.
  puppet->SetMuscleWeight(0.f);
  puppet->SetPinWeight(0.f);
  EXPECT_FLOAT_EQ(puppet->EffectiveMuscleWeight(0), 0.f);
}

TEST_F(ActiveRagdollTest, AnAnimatedPuppetLeavesTheAnimationUntouchedAtMappingZero) {
  // Two soldiers walking in step; only the second has an active ragdoll.
  auto& lib = world.GetEngine().GetSubsystem<AnimationLibrary>();
  ControllerPtr controller = lib.GetController("soldier");
  ASSERT_TRUE(controller);
  Ragdoll* plain = Character(Vec3(-3, 0, 0), false, "Plain");
  // Puppet builds another character and so replaces the fixture's bones; the plain soldier's
  // skeleton has to be saved before that.
  RigBones* plainBones = bones;
  ActiveRagdoll* puppet = Puppet(false);
  for (Ragdoll* r : {plain, ragdoll}) {
    auto* a = r->GetGameObject()->AddComponent<Animator>();
    a->SetController(controller);
    // Both start the same state before the same step, so the plain soldier shows at each moment
    // what the other's animation should be.
    a->Play("Rifle Walk");
  }
  world.Step(2);
  puppet->SetMappingWeight(1.f);
  puppet->SetMode(ActiveRagdoll::Mode::Active);
  float worst = 0.f;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    worst = std::max(worst, PelvisError());
  }
  EXPECT_LT(worst, 0.01f) << "muscles and pins carry the bodies along the walk";
  // The drawn skeleton shows the bodies, close to the walk.
  for (const char* bone : {"pelvis", "head", "calf_l", "lowerarm_r"}) {
    // The characters stand 3 m apart, so each bone is measured from its own character's position.
    const Vec3 local = bones->FindBone(bone)->GetPosition() - ragdoll->GetTransform()->GetPosition();
    const Vec3 plainLocal = plainBones->FindBone(bone)->GetPosition() - plain->GetTransform()->GetPosition();
    EXPECT_LT(glm::length(local - plainLocal), 0.05f) << bone;
  }
  // Mapping 0: exactly the animation again, with no trace of the physics.
  puppet->SetMappingWeight(0.f);
  world.Step(5);
  for (size_t i = 0; i < plainBones->BoneCount(); ++i) {
    // Compared in local space, where the 3 m between the soldiers does not show and an error in
    // one bone is not passed on to its children.
    const Transform* a = plainBones->GetBone(i);
    const Transform* b = bones->GetBone(i);
    EXPECT_LT(glm::length(a->GetLocalPosition() - b->GetLocalPosition()), 1e-5f) << a->GetGameObject()->GetName();
    EXPECT_LT(Angle(a->GetLocalRotation(), b->GetLocalRotation()), 0.01f) << a->GetGameObject()->GetName();
  }
}

}  // namespace
}  // namespace eng::test
