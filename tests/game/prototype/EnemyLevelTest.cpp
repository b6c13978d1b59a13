// The shipped levels' enemies hit, killed and blown up (the timeline of a shot death with
// the default record, the helmet, the push, a blast that throws instead, chains of
// explosives, the scenarios a hero shot or a death starts), walking, posing and the
// labels their steps make.
#include "engine/ik/ActiveRagdoll.h"
#include "engine/ik/Ragdoll.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/prototype/AimingEnemiesProvider.h"
#include "game/prototype/Damageables.h"
#include "game/prototype/Enemy.h"
#include "game/prototype/EnemyAgentOwner.h"
#include "game/prototype/EnemyAnimatorSetter.h"
#include "game/prototype/EnemyScenarios.h"
#include "game/prototype/EnemySkin.h"
#include "game/prototype/HeroScenarios.h"
#include "engine/core/Log.h"
#include "engine/anim/Animator.h"
#include "engine/routine/Routine.h"
#include "game/prototype/EnemyAttackSectors.h"
#include "game/prototype/ExplosiveObject.h"
#include "game/prototype/GcLevel.h"
#include "game/prototype/IKController.h"
#include "game/prototype/Layers.h"
#include "game/prototype/RagdollToggle.h"
#include "game/prototype/ScenariosSequence.h"
#include "game/prototype/WeaponGuide.h"
#include "tests/game/prototype/PrototypeRun.h"

namespace game::proto {
namespace {

// Every test here reads the shipped levels, so names, counts and timings in the assertions are
// tied to that data. Settings that shape an enemy, such as HelmetRate or SkinIndex, are written to
// the program record before GoTo, because the enemies read them as their level comes up. Enemy
// pointers are looked up after GoTo, since those found earlier belong to the unloaded level.
class EnemyLevelTest : public test::PrototypeRun {
 protected:
  // Reloads the level at that number with the record as the test has set it.
  void GoTo(int level) {
    // The old level still counts as loaded right after this call. Waiting only for IsLevelLoaded
    // to be true would be satisfied by that old level, so the unload is awaited first and the load
    // second.
    mainScope->Resolve<IGcLevel>()->GoToLevel(level);
    ASSERT_TRUE(world.StepUntil([&] { return !scenes->IsLevelLoaded(); }, 100));
    ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 200));
    world.Step(3);
    Rebind();
  }
  // Returns the first enemy of that name. An unknown name records a failure and gives null without
  // ending the test, as a fatal assertion cannot be used in a function that returns a value; a
  // caller that must stop there asserts on the result.
  Enemy* Find(const std::string& name) {
    for (Enemy* e : levelScope->ResolveAll<Enemy>())
      if (e->Name() == name) return e;
    ADD_FAILURE() << "no enemy " << name;
    return nullptr;
  }
  // Gives the first part of that type, or null without any failure record, unlike Find.
  DamageablePart* Part(Enemy& e, ECharacterPart type) {
    for (DamageablePart* p : e.Parts())
      if (p->Type() == type) return p;
    return nullptr;
  }
  int Deaths() const { return deaths; }
  // Counts from this call onward, so it comes after GoTo and before the first hit. The handler
  // writes to deaths through this; _subscription is declared after deaths and is therefore
  // destroyed before it.
  void CountDeaths() {
    _subscription = project().Resolve<GameEvents>()->EnemyKilled.Subscribe([this](Enemy* const&) { ++deaths; });
  }
  eng::Container& project() { return world.GetEngine().GetSubsystem<eng::DiSystem>().Project().Scope(); }
  // Turns seconds into a number of world steps. The result is a float, and callers cast it to int,
  // which drops the fraction: a wait can be up to one step short of the time asked for, never
  // longer.
  float Seconds(float s) { return s / kDt; }

  int deaths = 0;
  eng::DisposablePtr _subscription;
};

TEST_F(EnemyLevelTest, AHeadShotKillsAtOnceKnocksTheHelmetOffAndTheBodyFollowsTheRecordsTimeline) {
  program->Root().Enemies.HelmetRate = 1.f;  // every enemy wears one
  GoTo(1);
  CountDeaths();
  Enemy* e = Find("Rifleman");
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->HasHelmet());
  DamageablePart* head = Part(*e, ECharacterPart::Head);
  ASSERT_NE(head, nullptr);
  ASSERT_FALSE(e->Parts().empty());
  // The ragdoll, puppet and rifle are fetched while the enemy lives, so the checks before and
  // after the drop look at the same objects.
  RagdollToggle* ragdoll = e->Ragdoll();
  eng::ActiveRagdoll* puppet = ragdoll->Puppet();
  WeaponSkin* rifle = e->Weapon()->CurrentSkin();
  ASSERT_EQ(puppet->GetMode(), eng::ActiveRagdoll::Mode::Kinematic) << "the body follows the animation while alive";

  // No world step follows until the 0.4 s wait, so everything checked up to there has to happen
  // inside this call: the death event, the helmet's release, the agent switched off, the default
  // scenario stopped and the enemy taken off the aiming list.
  head->TakeShootDamage(head->Position(), {0.f, 0.f, -1.f});
  EXPECT_TRUE(e->IsDead());
  EXPECT_EQ(Deaths(), 1);
  EXPECT_EQ(e->KillingPart(), ECharacterPart::Head);
  EXPECT_FALSE(e->HelmetBody()->IsKinematic()) << "the helmet flies off at once";
  // With no parent the helmet no longer moves with the head bone, and its non-kinematic body is
  // left to physics.
  EXPECT_EQ(e->HelmetBody()->GetTransform()->GetParent(), nullptr);
  EXPECT_FALSE(e->AgentOwner()->NavMeshAgent()->IsEnabled());
  EXPECT_FALSE(e->DefaultScenario()->IsRunning());
  const auto& aiming = levelScope->Resolve<IAimingEnemiesProvider>()->Targets();
  EXPECT_EQ(std::count(aiming.begin(), aiming.end(), e), 0);

  world.Step(static_cast<int>(Seconds(0.4f)));
  EXPECT_EQ(puppet->GetMode(), eng::ActiveRagdoll::Mode::Kinematic) << "no ragdoll before 0.5 s";
  EXPECT_TRUE(rifle->Rigidbodies()[0].Get()->IsKinematic()) << "nor a dropped weapon";
  // About 0.55 s after the hit, just past the 0.5 s mark. The two waits bracket the moment, so a
  // ragdoll that starts too early fails the first group and one that starts too late fails the
  // second.
  world.Step(static_cast<int>(Seconds(0.15f)));
  EXPECT_EQ(puppet->GetMode(), eng::ActiveRagdoll::Mode::Active);
  EXPECT_FALSE(rifle->Rigidbodies()[0].Get()->IsKinematic()) << "the weapon falls";
  EXPECT_EQ(rifle->GetGameObject()->GetLayer(), Layers::DroppedWeapon);
  // ForceTicks counts down from 30. Only about 0.05 s of pushing has passed, so it must have left
  // 30 without having reached 0.
  EXPECT_GT(head->ForceTicks(), 0) << "the hit bone is being pushed";
  EXPECT_LT(head->ForceTicks(), 30);
  EXPECT_FALSE(e->IK()->IsDead()) << "the IK fades from 1 s";
  // Now about 1.05 s after the hit, just past the start of the IK fade.
  world.Step(static_cast<int>(Seconds(0.5f)));
  EXPECT_TRUE(e->IK()->IsDead());
  // About 3.55 s in all, long enough for both the push and the pins to run out before the pose is
  // judged.
  world.Step(static_cast<int>(Seconds(2.5f)));
  EXPECT_EQ(head->ForceTicks(), 0) << "30 physics steps of push are over";
  EXPECT_EQ(puppet->GetPinWeight(), 0.f) << "the pins have let go";
  // The first body in the list is taken as the pelvis. The 0.6 limit is a world height, not a
  // height above the ground under the body.
  const eng::Rigidbody* pelvis = ragdoll->Rigidbodies().front();
  EXPECT_LT(pelvis->GetPosition().y, 0.6f) << "the body has collapsed to the ground";

  // A dead enemy takes no more shots: no event, no second death.
  head->TakeShootDamage(head->Position(), {0.f, 0.f, -1.f});
  EXPECT_EQ(Deaths(), 1);
}

TEST_F(EnemyLevelTest, ABodyHitKillsTooAndLeavesTheHelmetOn) {
  // With the rate at 1 the helmet is certain to be worn, so the kinematic check at the end speaks
  // of a real helmet.
  program->Root().Enemies.HelmetRate = 1.f;
  GoTo(1);
  Enemy* e = Find("Patrol");
  ASSERT_NE(e, nullptr);
  DamageablePart* body = Part(*e, ECharacterPart::Body);
  body->TakeShootDamage(body->Position(), {1.f, 0.f, 0.f});
  EXPECT_TRUE(e->IsDead());
  EXPECT_EQ(e->KillingPart(), ECharacterPart::Body);
  EXPECT_TRUE(e->HelmetBody()->IsKinematic()) << "only a head hit knocks the helmet off";
  EXPECT_FALSE(e->KilledByExplosion());
}

TEST_F(EnemyLevelTest, ABlastThrowsTheEnemyAtOnceAndSetsOffTheDrumBesideIt) {
  GoTo(2);
  CountDeaths();
  Enemy* guard = Find("Guard");
  ASSERT_NE(guard, nullptr);
  ExplosiveObject* first = nullptr;
  ExplosiveObject* second = nullptr;
  // Sorts the drums by name, not by the order they resolve in: "Drum 1" goes to first and whatever
  // else is found goes to second. This suits a level with two drums; with a third, second would
  // hold the last one found.
  for (ExplosiveObject* x : levelScope->ResolveAll<ExplosiveObject>()) (x->Name() == "Drum 1" ? first : second) = x;
  ASSERT_TRUE(first && second);
  // Destroyed and exploded are separate states. The shot sets the first at once, the burnt fuse
  // sets the second, and damage to others comes only with the explosion.
  first->TakeShootDamage(first->Position(), {0, 0, 1});
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_FALSE(first->HasExploded()) << "the fuse burns first";
  // Stops on the very step the guard dies. The checks that follow run without another step, so
  // they show what the blast did in that same step, the second drum's destruction included.
  ASSERT_TRUE(world.StepUntil([&] { return guard->IsDead(); }, 60));
  EXPECT_TRUE(guard->KilledByExplosion());
  EXPECT_EQ(Deaths(), 1) << "several parts reached, one death";
  eng::ActiveRagdoll* puppet = guard->Ragdoll()->Puppet();
  // A shot death stays Kinematic for 0.5 s first; here the mode and both weights are already at
  // their final values on the step of death.
  EXPECT_EQ(puppet->GetMode(), eng::ActiveRagdoll::Mode::Active) << "thrown at once, no kill blend";
  EXPECT_EQ(puppet->GetMappingWeight(), 1.f);
  EXPECT_EQ(puppet->GetPinWeight(), 0.f);
  EXPECT_TRUE(guard->IK()->IsDead()) << "the IK fades at once";
  EXPECT_TRUE(second->IsDestroyed()) << "the blast reached the second drum";
  world.Step(2);
  float speed = 0.f;
  // The fastest body is used because the blast need not move every bone alike.
  for (const eng::Rigidbody* b : guard->Ragdoll()->Rigidbodies()) speed = std::max(speed, glm::length(b->GetVelocity()));
  EXPECT_GT(speed, 2.f) << "and the body flies";
  // The second drum was only destroyed by the blast; it burns a fuse of its own before it
  // explodes, which is how a chain spreads over several steps.
  ASSERT_TRUE(world.StepUntil([&] { return second->HasExploded(); }, 60));
}

// The expected lengths follow a straight-line fall-off. At offset (2, 0, 0) with radius 4 the
// factor is 1 - 2/4 = 0.5, and the direction (1, up, 0) has length sqrt(1 + up * up), giving 0.5 *
// ExplosionPower * sqrt(1 + up * up). At distance 4 the factor is 0, and at 8 it must stay 0
// instead of turning negative and pulling inward.
TEST_F(EnemyLevelTest, TheBlastForceFallsOffToTheRadiusAndASafeForceStopsIt) {
  GoTo(2);
  ExplosiveObject* drum = levelScope->ResolveAll<ExplosiveObject>().front();
  const EnemiesConfig& config = program->Root().Enemies;
  struct Case {
    eng::Vec3 offset;
    float expectedLength;
  };
  // A copy of the value in the level data, not read from the drum: a new radius there needs the
  // same change here.
  const float r = 4.f;  // the drums' radius
  const float up = config.RelativeExplosionImpulseY;
  const Case cases[] = {
      {{r * 0.5f, 0, 0}, 0.5f * config.ExplosionPower * std::sqrt(1.f + up * up)},
      {{0, 0, r}, 0.f},
      {{0, 0, r * 2.f}, 0.f},
  };
  for (const Case& c : cases) {
    // Each offset has a single non-zero axis, so the sum prints the distance of the failing case:
    // 2, 4 or 8.
    SCOPED_TRACE(c.offset.x + c.offset.z);
    EXPECT_NEAR(glm::length(drum->BlastForce(c.offset)), c.expectedLength, 1e-3f);
  }
  // A blast weaker than the drum's safe force leaves it standing.
  drum->TakeExplosionDamage(eng::Vec3(0, drum->SafeForce() * 0.5f, 0));
  EXPECT_FALSE(drum->IsDestroyed());
  // The same drum takes both blasts, so the weaker one has to come first. Half and double the safe
  // force keep clear of the case where the two are equal.
  drum->TakeExplosionDamage(eng::Vec3(0, drum->SafeForce() * 2.f, 0));
  EXPECT_TRUE(drum->IsDestroyed());
}

TEST_F(EnemyLevelTest, HeroShotsRestartTheHeroFireScenarioAndOnlyTheFirstDeathStartsTheKillScenario) {
  GoTo(1);
  Enemy* rifleman = Find("Rifleman");
  Enemy* gunner = Find("Gunner");
  Enemy* patrol = Find("Patrol");
  ASSERT_TRUE(rifleman && gunner && patrol);
  GameEvents* events = project().Resolve<GameEvents>();
  // The event is raised directly, with no projectile, so nothing is hit and only the scenarios
  // react.
  events->HeroFired.Execute();
  EXPECT_TRUE(rifleman->HeroFireScenario()->IsRunning());
  EXPECT_FALSE(rifleman->DefaultScenario()->IsRunning());
  EXPECT_TRUE(patrol->DefaultScenario()->IsRunning()) << "an enemy without one is not disturbed";
  world.Step(10);
  // IsRunning would read true whether or not the second shot restarted anything; the run count
  // tells the two apart.
  const int runs = rifleman->HeroFireScenario()->Runs();
  events->HeroFired.Execute();
  EXPECT_EQ(rifleman->HeroFireScenario()->Runs(), runs + 1) << "a new shot restarts it while it runs";

  Part(*patrol, ECharacterPart::Body)->TakeShootDamage(patrol->Position(), {0, 0, 1});
  ASSERT_TRUE(gunner->EnemyKillScenario()->IsRunning());
  EXPECT_EQ(gunner->EnemyKillScenario()->Runs(), 1);
  // The rifleman serves twice: his is the second death, and his hero-fire scenario, still set
  // going by the shots above, must end with him. The gunner stays alive because his run count is
  // the one being read.
  Part(*rifleman, ECharacterPart::Body)->TakeShootDamage(rifleman->Position(), {0, 0, 1});
  EXPECT_EQ(gunner->EnemyKillScenario()->Runs(), 1) << "only the first death counts";
  EXPECT_FALSE(rifleman->HeroFireScenario()->IsRunning()) << "death stops every scenario";
}

TEST_F(EnemyLevelTest, AnEnemyAimingShowsItsSectorAndItGoesWhenItStopsOrDies) {
  GoTo(1);
  auto* controller = world.GetEngine().Scenes().GetActiveScene()->FindOne<EnemyAttackSectorsController>(true);
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->Sectors().size(), levelScope->ResolveAll<Enemy>().size()) << "one sector per enemy";
  Enemy* rifleman = Find("Rifleman");
  // Finds the sector that follows an enemy. Targets are held as IAimTarget pointers, so the enemy
  // is cast to that base before comparing. The result is null if no sector matches or the view is
  // of another class.
  auto sectorOf = [&](Enemy* e) -> EnemyAttackSectorView* {
    for (IEnemyAttackSectorView* s : controller->Sectors())
      if (s->Target() == static_cast<IAimTarget*>(e)) return dynamic_cast<EnemyAttackSectorView*>(s);
    return nullptr;
  };
  EnemyAttackSectorView* sector = sectorOf(rifleman);
  ASSERT_NE(sector, nullptr);
  // The rifleman may already be aiming through his own scenario. Ending that first lets the
  // sector's appearance be put down to the Aim call below.
  rifleman->TryEndAim();
  world.Step(20);
  EXPECT_FALSE(sector->IsActive());
  rifleman->Aim(hero->AimCamPos(), EEnemyAimType::Stand);
  EXPECT_TRUE(sector->IsActive()) << "shown as the enemy joins the aiming list";
  world.Step(20);
  EXPECT_GT(sector->Alpha(), 0.9f);
  // The rifleman stands ahead and to the left of the hero: the sector points up-left.
  EXPECT_GT(sector->PictureAngle(), 0.f);
  // The angle is counted from straight up, positive to the left: 0 to 90 is the upper left
  // quarter, and -90 points right.
  EXPECT_LT(sector->PictureAngle(), 90.f);
  // Behind the camera and to its right, the sector points right, not mirrored left.
  const eng::Camera* cam = eng::Camera::Main();
  // Only the aim point is moved, not the enemy, as the sector takes its direction from there.
  rifleman->AimPoint()->SetPosition(cam->GetTransform()->GetPosition() - cam->GetTransform()->Forward() * 5.f +
                                    cam->GetTransform()->Right() * 3.f);
  world.Step();
  // The tolerance accepts -125 to -55, so a picture mirrored to the left, with a positive angle,
  // fails.
  EXPECT_NEAR(sector->PictureAngle(), -90.f, 35.f);
  Part(*rifleman, ECharacterPart::Body)->TakeShootDamage(rifleman->Position(), {0, 0, 1});
  world.Step(20);
  EXPECT_FALSE(sector->IsActive()) << "the dead aim no more";
}

TEST_F(EnemyLevelTest, ANewPoseWhileAimingWaitsForTheGripAndTheSamePoseRetargetsAtOnce) {
  GoTo(1);
  Enemy* e = Find("Patrol");
  // The default scenario is broken off so that its own steps cannot change the pose or the target
  // during the test.
  e->DefaultScenario()->Break();
  e->TryEndAim();
  world.Step(2);
  // In this test AimIndex reads 1 for Sit and 3 for Crouch.
  e->Aim(hero->AimCamPos(), EEnemyAimType::Sit);
  EXPECT_FALSE(e->IsAimRoutineRunning()) << "not aiming before: no pause";
  EXPECT_EQ(e->AimIndex(), 1);
  e->Aim(hero->Transform(), EEnemyAimType::Sit);
  EXPECT_FALSE(e->IsAimRoutineRunning()) << "the same pose re-targets at once";
  e->Aim(hero->AimCamPos(), EEnemyAimType::Crouch);
  EXPECT_TRUE(e->IsAimRoutineRunning());
  // The old index holds while the routine waits; the new pose is applied only at its end. The
  // waits below reach about 0.45 s and 0.55 s, so the shipped duration has to lie between them.
  EXPECT_EQ(e->AimIndex(), 1);
  world.Step(static_cast<int>(Seconds(0.45f)));
  EXPECT_EQ(e->AimIndex(), 1) << "TransitionBetweenAimModesDuration has not passed";
  world.Step(static_cast<int>(Seconds(0.1f)));
  EXPECT_EQ(e->AimIndex(), 3);
  EXPECT_FALSE(e->IsAimRoutineRunning());
}

TEST_F(EnemyLevelTest, AWalkEndsWithinThePathEndThresholdAndBrakesToAStandstill) {
  GoTo(1);
  Enemy* e = Find("Patrol");
  e->DefaultScenario()->Break();
  EnemyAgentOwner* owner = e->AgentOwner();
  world.Step(2);
  eng::GameObject* goal = world.GetEngine().Scenes().GetActiveScene()->CreateObject("Goal");
  goal->GetTransform()->SetPosition(e->Position() + eng::Vec3(6.f, 0.f, 0.f));
  // The routine is started on the agent owner, and the handle is kept because its end is what
  // marks the walk as over.
  const eng::RoutineHandle walk = eng::StartRoutine(owner, owner->MoveRoutine(goal->GetTransform(), 2.f, true));
  world.Step(2);
  EXPECT_TRUE(owner->IsRunning());
  EXPECT_TRUE(owner->IsMoving());
  ASSERT_TRUE(world.StepUntil([&] { return !walk.IsRunning(); }, 600));
  const MoverConfig& mover = program->Root().Mover;
  eng::Vec3 left = goal->GetTransform()->GetPosition() - e->Position();
  // Only the distance over the ground counts; a height difference between goal and enemy would
  // lengthen it.
  left.y = 0.f;
  // The walk may end up to StopDistance plus PathEndThreshold from the goal; 0.3 is slack for the
  // test.
  EXPECT_LT(glm::length(left), mover.StopDistance + mover.PathEndThreshold + 0.3f);
  EXPECT_GT(glm::length(left), 0.3f) << "it stops short by the stopping distance";
  EXPECT_FALSE(owner->IsRunning());
  EXPECT_NEAR(owner->NavMeshAgent()->GetSpeed(), 0.f, 1e-4f) << "the stop eased the speed to 0";
}

TEST_F(EnemyLevelTest, CrouchingLeavesTheAimLayerAndPosesAreOneBoolAtATime) {
  GoTo(1);
  Enemy* e = Find("Gunner");
  e->DefaultScenario()->Break();
  EnemyAnimatorSetter* setter = e->AnimatorSetter();
  eng::Animator* animator = setter->Animator();
  ASSERT_NE(animator, nullptr);
  setter->EnableAimStand();
  world.Step(30);
  EXPECT_NEAR(setter->AimLayerWeight(), 1.f, 1e-4f);
  // The setter's weight and the animator's are read separately, since the setter could blend its
  // own value without passing it on.
  EXPECT_NEAR(animator->GetLayerWeight(setter->AimLayerIndex()), 1.f, 1e-4f);
  setter->EnableCrouching();
  world.Step(30);
  EXPECT_NEAR(setter->AimLayerWeight(), 1.f, 1e-4f) << "crouching does not touch the aim layer";
  // AimStand was switched on a moment ago, so its false shows that a new pose clears the bool of
  // the one before.
  for (auto [name, on] : {std::pair<const char*, bool>{"Crouching", true}, {"Idle", false}, {"AimStand", false}, {"AimSit", false},
                          {"AimCrouch", false}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(animator->GetBool(name), on);
  }
  // Unlike crouching, this fades the aim layer out, and 30 steps are enough for the blend to
  // finish.
  setter->EnableMoveOrIdle();
  world.Step(30);
  EXPECT_NEAR(setter->AimLayerWeight(), 0.f, 1e-4f);
  EXPECT_TRUE(animator->GetBool("Idle"));
}

TEST_F(EnemyLevelTest, StepsLabelThemselvesFromTheirSettings) {
  GoTo(3);
  std::vector<CommonScenario*> steps;
  world.GetEngine().Scenes().GetActiveScene()->FindAll<CommonScenario>(steps, true);
  std::vector<std::string> labels;
  for (CommonScenario* s : steps) labels.push_back(s->Label());
  // All labels joined, printed only on failure so that the wrong one can be compared with what the
  // level really holds.
  std::string all;
  for (const auto& l : labels) all += l + "\n";
  // These strings mirror the step settings in level 3, so editing those steps means editing this
  // list. Whole numbers print without decimals, as in "delay 0" beside "delay 1.5".
  for (const char* expected : {"[4] Aim and kill [Watcher], 0.5s, wait, delay 0", "[5] Aim [Watcher], no-wait]",
                               "[0] Aim and explose [Fuel Drum], 0.6s, wait, delay 0", "[1] Sentry change pose to [Crouching], wait, delay 0",
                               "[2] wait, delay 1.5", "[0] Fuel Guard look at hero, 0.8s, wait, delay 0",
                               "[0] Sentry aim and fire, 1, 0.6s, wait, delay 0", "[2] Watcher move, speed 1.8, wait, delay 0"}) {
    SCOPED_TRACE(expected);
    // The entire label has to match, punctuation included, such as the bracket that closes the
    // no-wait one.
    EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end()) << all;
  }
}

TEST_F(EnemyLevelTest, ASkinOverrideIsCountedFromOneAndOneBeyondTheSkinsShowsTheFirstWithAnErrorLine) {
  struct Case {
    int skinIndex;
    int shown;
    bool error;
  };
  // Setting 2 shows index 1, the second skin. Setting 9 exceeds the two skins and falls back to
  // index 0, which the log line calls skin 1 because it counts from one too.
  for (const Case& c : {Case{2, 1, false}, Case{9, 0, true}}) {
    SCOPED_TRACE(c.skinIndex);
    program->Root().Enemies.OverrideSkinIndex = true;
    program->Root().Enemies.SkinIndex = c.skinIndex;
    // The capture opens before GoTo, as the error is written while the level's enemies are set up.
    eng::LogCapture log;
    GoTo(1);
    for (Enemy* e : levelScope->ResolveAll<Enemy>()) {
      EXPECT_EQ(e->SkinIndex(), c.shown) << e->Name();
      EXPECT_TRUE(e->Skin()->GetGameObject()->IsActiveSelf());
      EXPECT_FALSE(e->Parts().empty()) << "the shown skin takes hits";
    }
    EXPECT_EQ(log.Contains("skin 9 is outside its 2 skins; skin 1 is shown"), c.error);
  }
}

TEST_F(EnemyLevelTest, AStepMissingWhatItActsOnEndsWithAnErrorLine) {
  eng::GameObject* holder = world.GetEngine().Scenes().GetActiveScene()->CreateObject("Broken Steps");
  struct Case {
    CommonScenario* step;
    const char* error;
  };
  // Every step is added to a child of its own and left with its settings untouched, so each lacks
  // the enemy, explosive or target it needs. The texts are fragments of the logged line.
  const Case cases[] = {
      {holder->CreateChild("Move")->AddComponent<MoveScenario>(), "the step names no enemy"},
      {holder->CreateChild("Fire")->AddComponent<EnemyAimAndFireScenario>(), "the step names no enemy"},
      {holder->CreateChild("Pose")->AddComponent<EnemyChangePoseScenario>(), "the step names no enemy"},
      {holder->CreateChild("Explode")->AddComponent<AimAndExploseScenario>(), "names no explosive"},
      {holder->CreateChild("Look")->AddComponent<HeroLookAtTargetScenario>(), "has no target"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    eng::LogCapture log;
    const eng::RoutineHandle run = c.step->RunAlone();
    // The step must end within three world steps: one that waited for a missing object would hold
    // up whatever runs after it.
    EXPECT_TRUE(world.StepUntil([&] { return !run.IsRunning(); }, 3));
    EXPECT_TRUE(log.Contains(c.error));
  }
}

}  // namespace
}  // namespace game::proto
