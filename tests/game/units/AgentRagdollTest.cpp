// A soldier's body through its real scope on the engine's ragdoll: letting it go once,
// the death blend with and without an active-ragdoll controller, the killing headshot's
// throw, the flinch at the struck zone, and a pause stopping the bodies.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "game/config/TimeConfig.h"
#include "game/core/Layers.h"
#include "game/gameplay/TimeController.h"
#include "game/units/AgentHitReaction.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/units/SoldierFixture.h"

namespace game::test {
namespace {

// Bodies through their whole range: alive, blending into death, let go, thrown and paused. The
// fixture's bodies field picks the kind of body for the next AddBandit, so a test sets it before
// the call, and sets up the soldier before StartLevel. ragdollConfig is shared by the soldiers of
// a test, and the numbers in SetUp are the ones the timings below are worked out from.
class AgentRagdollTest : public SoldierWorldTest {
 protected:
  void SetUp() override {
    SoldierWorldTest::SetUp();
    Layers::ApplyCollisionMatrix(eng::PhysicsWorld::Get());
    bodies = BodyKind::ActiveRagdoll;
    const eng::AnimationCurve linear = eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    // With linear curves a weight can be worked out by hand. Mapping rises from 0 to 1 over 0.2 s,
    // pins fall over 0.3 s from the start, and muscles hold at 1 until 0.1 s, then fall until 0.5
    // s.
    ragdollConfig.DeathMappingEase = ragdollConfig.DeathMuscleEase = ragdollConfig.DeathPinEase = linear;
    ragdollConfig.DeathMappingDuration = 0.2f;
    ragdollConfig.DeathMuscleDuration = 0.4f;
    ragdollConfig.DeathMusclePosition = 0.1f;
    ragdollConfig.DeathPinDuration = 0.3f;
    ragdollConfig.DeathPinPosition = 0.f;
    ragdollConfig.HitReactionForce = 40.f;
    ragdollConfig.ThrowHeadForce = 6.f;
  }
  void InstallOuter() override {
    SoldierWorldTest::InstallOuter();
    outer.BindInstance(timeConfig);
    // Bound by its interface to the very object the pause test calls, so Pause and Unpause there
    // reach the soldier's scope.
    outer.BindInstance<ITimeController>(time);
  }
  static eng::Ragdoll& RagdollOf(const Soldier& s) { return *s.Root->GetComponent<eng::Ragdoll>(); }
  static AgentRagdoll& AgentOf(const Soldier& s) { return *s.Root->GetComponent<AgentRagdoll>(); }
  // A ragdoll with no parts counts as false, so a body that was not built cannot pass for one that
  // was let go.
  static bool AllDynamic(const Soldier& s) {
    const eng::Ragdoll& r = RagdollOf(s);
    for (size_t i = 0; i < r.PartCount(); ++i)
      if (r.GetPart(i).Body->IsKinematic()) return false;
    return r.PartCount() > 0;
  }
  // Not the opposite of AllDynamic: for a half-released body AllDynamic is false and this is true.
  // With no parts both are false, so a test that expects false here should first know that the
  // ragdoll is built.
  static bool AnyDynamic(const Soldier& s) {
    const eng::Ragdoll& r = RagdollOf(s);
    for (size_t i = 0; i < r.PartCount(); ++i)
      if (!r.GetPart(i).Body->IsKinematic()) return true;
    return false;
  }
  eng::Transform* Bone(const Soldier& s, const char* name) const {
    return s.Root->GetComponent<eng::RigBones>()->FindBone(name);
  }

  TimeConfig timeConfig;
  // Must stay below timeConfig: members are initialised in the order they are declared, and this
  // one is built from it.
  TimeController time{timeConfig};
};

TEST_F(AgentRagdollTest, EnableRagdollLetsTheBodyGoOnceWithOrWithoutAController) {
  struct Case {
    const char* name;
    BodyKind body;
  } cases[] = {{"active ragdoll", BodyKind::ActiveRagdoll}, {"simple ragdoll", BodyKind::Ragdoll}};
  std::vector<Soldier*> made;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Chosen before AddBandit, so the two soldiers in the same level get different bodies.
    bodies = cases[i].body;
    made.push_back(&AddBandit({-4.f + 8.f * static_cast<float>(i), 0.f, 10.f}));
  }
  StartLevel();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    Soldier& s = *made[i];
    ASSERT_TRUE(RagdollOf(s).IsBuilt());
    EXPECT_FALSE(AnyDynamic(s)) << "alive, the bodies follow the animation";
    auto* controller = s.Root->GetComponent<eng::ActiveRagdoll>();
    auto* animator = s.Root->GetComponent<eng::Animator>();
    auto* nav = s.Root->GetComponent<eng::NavMeshAgent>();

    s.Facade->EnableRagdoll();
    EXPECT_TRUE(AgentOf(s).IsRagdoll());
    EXPECT_TRUE(AllDynamic(s));
    EXPECT_FALSE(nav->IsEnabled());
    // Only the active body has a controller. It keeps the animator running and takes the pose from
    // physics by full mapping with muscles and pins at 0; the simple body has nothing to map with,
    // so its animator goes off.
    if (controller) {
      EXPECT_EQ(controller->GetMode(), eng::ActiveRagdoll::Mode::Active);
      EXPECT_EQ(controller->GetMappingWeight(), 1.f);
      EXPECT_EQ(controller->GetMuscleWeight(), 0.f);
      EXPECT_EQ(controller->GetPinWeight(), 0.f);
      EXPECT_TRUE(animator->IsEnabled()) << "the controller maps the bodies over the animation";
    } else {
      EXPECT_FALSE(animator->IsEnabled());
    }

    // Whatever changed since, the second call does nothing.
    if (controller) controller->SetMuscleWeight(0.5f);
    // Animator and navigation are put back on by hand so that a repeated let-go would show. For
    // the active body the animator never went off, so there the muscle weight of 0.5 and the
    // navigation are what tell.
    animator->SetEnabled(true);
    nav->SetEnabled(true);
    s.Facade->EnableRagdoll();
    if (controller) {
      EXPECT_EQ(controller->GetMuscleWeight(), 0.5f);
    }
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_TRUE(nav->IsEnabled());
  }
}

TEST_F(AgentRagdollTest, DeathBlendsIntoPhysicsOnlyWithAControllerAndOnlyWhenTheRollAllows) {
  struct Case {
    const char* name;
    BodyKind body;
    // A chance of 0 makes the controller's death physical and 1 keeps it animated. The third row
    // also has 0, which shows that the missing controller alone is enough to rule the blend out.
    float dontActiveChance;
    bool physical;
  } cases[] = {
      {"controller, always physical", BodyKind::ActiveRagdoll, 0.f, true},
      {"controller, never physical", BodyKind::ActiveRagdoll, 1.f, false},
      {"no controller: the death animation alone", BodyKind::Ragdoll, 0.f, false},
  };
  std::vector<Soldier*> made;
  for (size_t i = 0; i < std::size(cases); ++i) {
    bodies = cases[i].body;
    made.push_back(&AddBandit({-6.f + 6.f * static_cast<float>(i), 0.f, 10.f}));
  }
  StartLevel();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    Soldier& s = *made[i];
    // One config serves all three soldiers, so each row's chance has to be written just before its
    // own Kill.
    ragdollConfig.DontActiveRagdollChance = c.dontActiveChance;  // rolled at the death
    s.Facade->Kill();
    auto* controller = s.Root->GetComponent<eng::ActiveRagdoll>();
    EXPECT_EQ(AgentOf(s).IsDeathTweenRunning(), c.physical);
    // A quarter of the 0.2 s mapping, so its weight is near 0.25, and still before the muscles'
    // start at 0.1 s.
    StepSeconds(0.05f);
    if (c.physical) {
      EXPECT_EQ(controller->GetMode(), eng::ActiveRagdoll::Mode::Active);
      EXPECT_TRUE(AllDynamic(s));
      EXPECT_GT(controller->GetMappingWeight(), 0.f);
      EXPECT_LT(controller->GetMappingWeight(), 1.f) << "blending, not switched";
      EXPECT_EQ(controller->GetMuscleWeight(), 1.f) << "the muscles wait for their start";
    }
    // Now about 0.65 s after the death, past the end of the longest fade, the muscles' at 0.1 +
    // 0.4 = 0.5 s, so the weights can be compared exactly.
    StepSeconds(0.6f);
    EXPECT_FALSE(AgentOf(s).IsDeathTweenRunning());
    EXPECT_EQ(AnyDynamic(s), c.physical);
    if (controller) {
      EXPECT_EQ(controller->GetMappingWeight(), c.physical ? 1.f : 0.f);
      EXPECT_EQ(controller->GetMuscleWeight(), c.physical ? 0.f : 1.f);
      EXPECT_EQ(controller->GetPinWeight(), c.physical ? 0.f : 1.f);
      EXPECT_FALSE(controller->OwnDeathFade) << "one fade: the game's";
    }
    EXPECT_TRUE(s.Root->GetComponent<eng::Animator>()->IsEnabled());
    EXPECT_FALSE(AgentOf(s).IsRagdoll()) << "the blend leaves a later let-go to apply";
  }
}

TEST_F(AgentRagdollTest, LettingGoDuringTheDeathBlendIsNotUndoneByIt) {
  ragdollConfig.DontActiveRagdollChance = 0.f;
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  s.Facade->Kill();
  // At 0.15 s the muscles are 0.05 s into their 0.4 s fade, so their weight is about 0.875: above
  // 0, yet already being written by the blend.
  StepSeconds(0.15f);  // the muscles have begun to fade
  auto* controller = s.Root->GetComponent<eng::ActiveRagdoll>();
  ASSERT_GT(controller->GetMuscleWeight(), 0.f);
  s.Facade->EnableRagdoll();
  EXPECT_FALSE(AgentOf(s).IsDeathTweenRunning());
  // A blend still running would be at about 0.35 s here and would hold the muscles near 1 - 0.25 /
  // 0.4 = 0.375. Pins and mapping would have finished anyway, so the muscle weight is the check
  // that can catch it.
  StepSeconds(0.2f);
  EXPECT_EQ(controller->GetMuscleWeight(), 0.f);
  EXPECT_EQ(controller->GetPinWeight(), 0.f);
  EXPECT_EQ(controller->GetMappingWeight(), 1.f);
}

TEST_F(AgentRagdollTest, AKillingHeadshotThrowsTheHeadAwayFromTheHero) {
  ragdollConfig.DontActiveRagdollChance = 1.f;  // the throw needs no death blend
  struct Case {
    const char* name;
    EEnemyType type;
    bool throws;
  } cases[] = {{"simple soldier: the headshot kills", EEnemyType::Simple, true},
               {"boss: the headshot leaves it standing", EEnemyType::Boss, false}};
  std::vector<Soldier*> made;
  for (size_t i = 0; i < std::size(cases); ++i) made.push_back(&AddBandit({-4.f + 8.f * static_cast<float>(i), 0.f, 10.f}, cases[i].type));
  // Index 1 is the boss row. Its health is raised before StartLevel so that the same 10-point
  // headshot that kills the simple soldier leaves it alive.
  made[1]->Root->GetComponent<UnitSettings>()->OverrideHealth = true;
  made[1]->Root->GetComponent<UnitSettings>()->Health = 500;
  StartLevel();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    Soldier& s = *made[i];
    eng::Rigidbody* head = RagdollOf(s).FindBody("head");
    ASSERT_NE(head, nullptr);
    // Unit direction from the hero to the soldier, taken before the shot so that the throw itself
    // cannot shift it.
    const eng::Vec3 away = glm::normalize(s.Root->GetTransform()->GetPosition() - heroTarget->GetTransform()->GetPosition());
    Shoot(s.Head, 10);
    EXPECT_EQ(s.Health().IsDead.Value(), cases[i].throws);
    EXPECT_EQ(AgentOf(s).IsRagdoll(), cases[i].throws);
    if (!cases[i].throws) {
      EXPECT_TRUE(s.Root->GetComponent<eng::HitReaction>()->IsEnabled());
      continue;
    }
    // The dot product is the head's speed along that direction, so ThrowHeadForce is checked as a
    // speed: 6, give or take 0.5. No step has run since the shot, so joints and gravity have not
    // yet changed it.
    EXPECT_NEAR(glm::dot(head->GetVelocity(), away), ragdollConfig.ThrowHeadForce, 0.5f);
    EXPECT_FALSE(s.Root->GetComponent<eng::HitReaction>()->IsEnabled()) << "a thrown body does not flinch";
    const eng::Vec3 before = head->GetPosition();
    StepSeconds(0.1f);
    // At about 6 units a second a free head would travel some 0.6 in this time. The low bound
    // leaves room for the neck and body holding it back.
    EXPECT_GT(glm::dot(head->GetPosition() - before, away), 0.05f);
  }
}

TEST_F(AgentRagdollTest, AHitOnTheHeadZoneAndHitHeadBothBendTheHead) {
  // Both hits land on the same soldier, so it needs the health to outlive them; a death would let
  // the body go and end the flinching.
  Soldier& s = AddBandit({0.f, 0.f, 10.f}, EEnemyType::Boss);
  s.Root->GetComponent<UnitSettings>()->OverrideHealth = true;
  s.Root->GetComponent<UnitSettings>()->Health = 500;
  StartLevel();
  auto* effector = s.Root->GetComponent<eng::HitReaction>();
  auto* reaction = s.Of<IAgentHitReaction>();
  ASSERT_NE(dynamic_cast<AgentHitReaction*>(reaction), nullptr) << "the body's own reaction, not an outer scope's";
  eng::Transform* head = Bone(s, "head");
  eng::Transform* calf = Bone(s, "calf_l");
  // The hits are stored as functions and run later in the loop, so the HitHead point is computed
  // from the head's place at that moment. It is given in the head's own space and turned into
  // world space.
  struct Case {
    const char* name;
    std::function<void()> hit;
  } cases[] = {
      {"a bullet on the head zone", [&] { Shoot(s.Head, 10); }},
      {"HitHead, through the \"Head\" alias", [&] { reaction->HitHead(head->TransformPoint({0.f, 0.1f, -0.1f})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first hit's flinch must be over, and one more frame drawn, before the rest pose is read;
    // otherwise the second case would measure its bend from a head that is already bent.
    ASSERT_TRUE(world.StepUntil([&] { return !effector->IsReacting(); }, 120));
    world.Step();
    const eng::Quat headRest = head->GetLocalRotation();
    const eng::Quat calfRest = calf->GetLocalRotation();
    c.hit();
    EXPECT_TRUE(effector->IsReacting());
    float bent = 0.f;
    for (int i = 0; i < 5; ++i) {
      world.Step();
      // The largest bend over five frames is kept, because the flinch builds up and a single frame
      // could catch it too early. The calf must match its rest rotation exactly in each of them:
      // the flinch stays at the struck zone.
      bent = std::max(bent, eng::Angle(head->GetLocalRotation(), headRest));
      EXPECT_EQ(calf->GetLocalRotation(), calfRest);
    }
    EXPECT_GT(bent, 1.f);
  }
  EXPECT_FALSE(s.Health().IsDead.Value());
}

TEST_F(AgentRagdollTest, APauseOrResumeStopsEveryBody) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  // The throw lets the body go first; the bodies of a living soldier follow the animation and
  // would have no motion of their own to stop.
  s.Facade->ThrowRagdoll(heroTarget->GetTransform()->GetPosition(), 8.f);
  StepSeconds(0.05f);
  const eng::Ragdoll& r = RagdollOf(s);
  for (const bool paused : {true, false}) {
    // Speed is given anew in each round and checked, or the resume round would find bodies the
    // pause had already stopped and prove nothing.
    s.Facade->AddRagdollVelocity({0.f, 3.f, 0.f});
    ASSERT_GT(glm::length(r.GetMainBody()->GetVelocity()), 1.f);
    paused ? time.Pause() : time.Unpause();
    // Read with no step in between, so the stop has to happen inside the Pause or Unpause call
    // itself.
    for (size_t i = 0; i < r.PartCount(); ++i) {
      EXPECT_EQ(r.GetPart(i).Body->GetVelocity(), eng::Vec3(0.f)) << paused;
      EXPECT_EQ(r.GetPart(i).Body->GetAngularVelocity(), eng::Vec3(0.f)) << paused;
    }
  }
}

}  // namespace
}  // namespace game::test
