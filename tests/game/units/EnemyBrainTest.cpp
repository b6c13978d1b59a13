// The ordinary soldier's brain through its real scope: what wakes it and when, taking
// cover, bursts and their hit chance, the hero's death, the level's win, the turn limit,
// and the guards against authoring faults.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/game/units/SoldierFixture.h"

namespace game::test {
namespace {

class SoldierBrainTest : public SoldierWorldTest {
 protected:
  // Raises only the event, without a bullet, so no soldier is hit and any reaction comes from
  // hearing the shot.
  void HeroShoots() { levelEvents.OnHeroShot.Execute(nullptr); }
  // A cover point far enough that the run takes a while.
  eng::Transform* CoverAt(const eng::Vec3& p) {
    // A bare object in the world whose transform serves as a position. Tests also use it for
    // patrol points and for targets other than the hero.
    eng::GameObject* go = world.Create("Cover");
    go->GetTransform()->SetPosition(p);
    return go->GetTransform();
  }
};

TEST_F(SoldierBrainTest, TheFirstHeroShotWakesEachSoldierAfterItsOwnDelay) {
  // A fixed seed makes the drawn delays the same on every run, so the check that two soldiers
  // differ cannot fail by chance.
  eng::Random::SetSeed(7);
  Soldier& a = AddBandit({-6.f, 0.f, 10.f});
  Soldier& b = AddBandit({-3.f, 0.f, 10.f});
  Soldier& shudder = AddBandit({0.f, 0.f, 10.f});
  // Behaviour flags are set before StartLevel, so the brains start with them in place.
  shudder.Ai->Shudder = true;
  Soldier& passive = AddBandit({3.f, 0.f, 10.f});
  passive.Ai->DontReactOnShot = true;
  StartLevel();
  const double shot = eng::Time::TimeSinceStart();
  HeroShoots();
  HeroShoots();  // only the first counts
  // -1 means the soldier has not left Idle yet. The loop stores the time of the first step after
  // which it has, and later changes do not overwrite it.
  double shudderAt = -1, aAt = -1, bAt = -1;
  for (int i = 0; i < 200; ++i) {
    world.Step();
    const double now = eng::Time::TimeSinceStart();
    if (shudderAt < 0 && shudder.State() != EEnemyState::Idle) shudderAt = now;
    if (aAt < 0 && a.State() != EEnemyState::Idle) aAt = now;
    if (bAt < 0 && b.State() != EEnemyState::Idle) bAt = now;
  }
  EXPECT_EQ(shudder.State(), EEnemyState::Shudder);
  // Time moves in whole steps and the state is read after each one, so a delay can show up late.
  // Two steps of slack allow for that.
  EXPECT_NEAR(shudderAt - shot, agentConfig.ShudderReactionDelay, 2 * world.Dt());
  for (double at : {aAt, bAt}) {
    EXPECT_GE(at - shot, agentConfig.HeroShotReactionDelay.x - world.Dt());
    EXPECT_LE(at - shot, agentConfig.HeroShotReactionDelay.y + 2 * world.Dt());
  }
  EXPECT_NE(aAt, bAt) << "each soldier draws its own delay";
  EXPECT_EQ(a.State(), EEnemyState::Attack);
  StepSeconds(2.f);
  EXPECT_EQ(passive.State(), EEnemyState::Idle) << "a passive soldier ignores the shot";
  // The end of the startle rouses the startled soldier.
  eng::AnimationEvent end;
  // The event is built and delivered by hand instead of waiting for a clip to reach its end. A
  // true result means the animator recognised the name.
  end.Function = "OnEvent_ShudderAnimEnd";
  EXPECT_TRUE(shudder.Of<BanditAnimator>()->OnAnimationEvent(end));
  EXPECT_EQ(shudder.State(), EEnemyState::Attack);
  // The passive one ignores even a hit until its wave makes it aggressive.
  Shoot(passive.Body, 1);
  EXPECT_EQ(passive.State(), EEnemyState::Idle);
  // The state is checked with no step in between, so the switch to Attack has to happen inside
  // this call.
  passive.Facade->SetAggressive();
  EXPECT_EQ(passive.State(), EEnemyState::Attack);
}

TEST_F(SoldierBrainTest, NobodyReactsWhileTheBulletCameraRuns) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  HeroShoots();
  // The camera starts right after the shot, before any time has passed for a reaction. The extra
  // second after it ends shows that the wake-up was dropped and not merely put off.
  levelEvents.BulletTracking.SetValue(true);
  StepSeconds(2.f);
  levelEvents.BulletTracking.SetValue(false);
  StepSeconds(1.f);
  EXPECT_EQ(s.State(), EEnemyState::Idle) << "the first shot came and went while the camera ran";
  Shoot(s.Body, 1);
  EXPECT_EQ(s.State(), EEnemyState::Attack) << "a hit still rouses it";
}

TEST_F(SoldierBrainTest, HideWithNoCoverPointsAttacksAtTheSecondTick) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  s.Ai->Hide = true;
  StartLevel();
  s.Facade->SetAggressive();
  EXPECT_EQ(s.State(), EEnemyState::Hide);
  // A brain checks its own transitions before it ticks its child. In the first step the child
  // finds no cover after the brain has already looked, so the brain acts on that only in the
  // second step.
  world.Step();
  EXPECT_EQ(s.State(), EEnemyState::Hide) << "the cover child gives up at its first tick";
  world.Step();
  EXPECT_EQ(s.State(), EEnemyState::Attack);
}

TEST_F(SoldierBrainTest, AHitWhileRunningForCoverStopsTheRunAndAttacks) {
  Soldier& s = AddBandit({-10.f, 0.f, 10.f});
  s.Ai->Hide = true;
  // The cover is 20 units away, so the soldier is still running after the ten steps below.
  s.Ai->HidePoints = {CoverAt({10.f, 0.f, 10.f})};
  StartLevel();
  s.Facade->SetAggressive();
  world.Step(10);
  ASSERT_EQ(s.State(), EEnemyState::Hide);
  EXPECT_TRUE(s.Of<AgentState>()->IsMoving.Value());
  Shoot(s.Body, 1);
  // No step passes after the hit, so both the switch to Attack and the end of the movement must
  // happen while the hit is being handled.
  EXPECT_EQ(s.State(), EEnemyState::Attack);
  EXPECT_FALSE(s.Of<AgentState>()->IsMoving.Value());
}

TEST_F(SoldierBrainTest, ACoverRunEndsInAnAttack) {
  Soldier& s = AddBandit({-10.f, 0.f, 10.f});
  s.Ai->Hide = true;
  s.Ai->HidePoints = {CoverAt({-4.f, 0.f, 10.f})};
  StartLevel();
  s.Facade->SetAggressive();
  ASSERT_TRUE(world.StepUntil([&] { return s.State() == EEnemyState::Attack; }, 600));
  // The soldier starts 6 units from the cover. Being within 1 unit of it shows that the attack
  // began on arrival and not on the way.
  EXPECT_LT(glm::distance(s.Root->GetTransform()->GetPosition(), eng::Vec3(-4.f, 0.f, 10.f)), 1.f);
}

TEST_F(SoldierBrainTest, BurstsLeaveOnTheirCooldownsAfterASecondOfAim) {
  weaponConfig->HitChance = 1.f;
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  const double start = eng::Time::TimeSinceStart();
  s.Facade->SetAggressive();
  // One second of aim, then a burst every 2 seconds, gives bursts at about 1, 3 and 5 seconds. The
  // next would come at 7, so 5.5 seconds hold exactly three.
  StepSeconds(5.5f);
  ASSERT_EQ(s.Log.Bursts.size(), 3u);
  const double t0 = s.Log.Bursts[0].Time;
  EXPECT_NEAR(t0 - start, 1.0, 2 * world.Dt()) << "a second of aim first";
  EXPECT_NEAR(s.Log.Bursts[1].Time - t0, 2.0, 2 * world.Dt());
  ASSERT_GE(s.Log.Shots.size(), 7u);
  // Times counted from the first shot: three shots 0.2 seconds apart in each burst, and bursts 2
  // seconds apart. The seventh shot, at 4.0, opens the third burst, and later ones are not
  // checked.
  const double expected[] = {0.0, 0.2, 0.4, 2.0, 2.2, 2.4, 4.0};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(s.Log.Shots[i] - t0, expected[i], 2 * world.Dt()) << "shot " << i;
  for (const auto& b : s.Log.Bursts) {
    EXPECT_FALSE(b.ToMiss) << "hit chance 1: every burst hits";
    EXPECT_EQ(b.Target, heroTarget->GetTransform());
  }
  EXPECT_TRUE(s.Of<AgentState>()->IsAiming.Value());
}

TEST_F(SoldierBrainTest, HitChanceZeroAndATargetOverrideAlwaysMiss) {
  weaponConfig->HitChance = 0.f;
  // Equal ends leave nothing to chance in the cooldown. Half a second between bursts fits at least
  // five into the four seconds below, even after the second of aim.
  weaponConfig->Cooldown_Squirt = {0.5f, 0.5f};
  Soldier& never = AddBandit({0.f, 0.f, 10.f});
  // The copy is taken after the cooldown is changed, so both soldiers fire at the same pace. Only
  // the copy gets hit chance 1, which shows that the target and not the chance causes the misses.
  auto sure = std::make_shared<EnemyWeaponConfig>(*weaponConfig);
  sure->HitChance = 1.f;
  Soldier& over = AddBandit({4.f, 0.f, 10.f});
  over.Installer->EnemyWeaponConfig.Record = sure;
  eng::Transform* other = CoverAt({20.f, 1.f, 10.f});
  over.Ai->StartTarget = other;
  StartLevel();
  never.Facade->SetAggressive();
  over.Facade->SetAggressive();
  StepSeconds(4.f);
  ASSERT_GE(never.Log.Bursts.size(), 5u);
  for (const auto& b : never.Log.Bursts) EXPECT_TRUE(b.ToMiss);
  ASSERT_GE(over.Log.Bursts.size(), 5u);
  for (const auto& b : over.Log.Bursts) {
    EXPECT_TRUE(b.ToMiss) << "bursts at a target other than the hero always miss";
    EXPECT_EQ(b.Target, other);
  }
}

TEST_F(SoldierBrainTest, TheHerosDeathSendsAttackersToIdleForGood) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  s.Facade->SetAggressive();
  // Longer than the second of aim, so firing has begun. Without shots here, the later check that
  // no more are fired would prove nothing.
  StepSeconds(1.5f);
  ASSERT_FALSE(s.Log.Shots.empty());
  heroState.IsDead.SetValue(true);
  world.Step();
  EXPECT_EQ(s.State(), EEnemyState::Idle);
  const size_t shots = s.Log.Shots.size();
  // A new hero shot would normally wake an idle soldier. After the hero's death it must not.
  HeroShoots();
  StepSeconds(3.f);
  EXPECT_EQ(s.Log.Shots.size(), shots) << "no more fire";
  EXPECT_EQ(s.State(), EEnemyState::Idle);
}

TEST_F(SoldierBrainTest, AfterTheWinNobodyFiresButTheyKeepTurning) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  // The win comes before the soldier is roused, so it never gets a chance to fire. Three seconds
  // is well past its time to aim.
  levelState.State.SetValue(ELevelState::Win);
  s.Facade->SetAggressive();
  StepSeconds(3.f);
  EXPECT_TRUE(s.Log.Shots.empty());
  const eng::Vec3 toHero = glm::normalize(heroTarget->GetTransform()->GetPosition() - s.Root->GetTransform()->GetPosition());
  // Height is left out, since only the heading matters. A dot product above 0.99 means the soldier
  // faces the hero to within about 8 degrees.
  EXPECT_GT(glm::dot(s.Root->GetTransform()->Forward(), glm::normalize(eng::Vec3(toHero.x, 0.f, toHero.z))), 0.99f);
}

// The turn limit compares headings the short way round: a soldier set at 170° turning to
// a hero at -170° (190°) has turned 20°, not 340°.
TEST_F(SoldierBrainTest, TheTurnLimitMeasuresTheShortWayRound) {
  // The limit is 45 degrees either way. From 170 to -170 is a turn of 20 and from 0 to 10 a turn
  // of 10, so both fire, while a target 180 degrees behind is out of reach.
  struct Case {
    const char* name;
    float startYaw;
    float heroYaw;
    bool fires;
  } cases[] = {{"across the ±180 seam", 170.f, -170.f, true}, {"target behind", 0.f, 180.f, false}, {"in front", 0.f, 10.f, true}};
  std::vector<Soldier*> made;
  for (size_t i = 0; i < std::size(cases); ++i) {
    Soldier& s = AddBandit({-20.f + 10.f * static_cast<float>(i), 0.f, 0.f});
    s.Root->GetTransform()->SetEulerAngles({0.f, cases[i].startYaw, 0.f});
    s.Ai->RotationConstraints = true;
    s.Ai->RotationMaxAngle = 45.f;
    const float yaw = glm::radians(cases[i].heroYaw);
    // Puts a target 10 units away at the wanted heading, where yaw 0 points along +z and 90 along
    // +x. This point takes the hero's place as the target.
    s.Ai->StartTarget = CoverAt(s.Root->GetTransform()->GetPosition() + 10.f * eng::Vec3(std::sin(yaw), 0.f, std::cos(yaw)));
    made.push_back(&s);
  }
  StartLevel();
  for (Soldier* s : made) s->Facade->SetAggressive();
  StepSeconds(2.5f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(!made[i]->Log.Shots.empty(), cases[i].fires);
  }
}

TEST_F(SoldierBrainTest, AnUnarmedSoldierAttacksWithoutARifle) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  s.Rifle->GetGameObject()->SetActive(false);  // an inactive rifle is not carried
  StartLevel();
  EXPECT_EQ(s.Of<IEnemyWeapons>()->Current(), nullptr);
  int fireAnims = 0;
  // Without a rifle there is no shot log to read, so the animator's fire stream is what shows that
  // the soldier attacks.
  auto sub = s.Of<BanditAnimator>()->PlayFire().Subscribe([&](const eng::Unit&) { ++fireAnims; });
  s.Facade->SetAggressive();
  StepSeconds(2.f);
  EXPECT_GT(fireAnims, 0);
  sub->Dispose();
}

TEST_F(SoldierBrainTest, TheDeferredCoverRunDoesNotReviveTheDead) {
  Soldier& alive = AddBandit({0.f, 0.f, 10.f});
  // A soldier that starts in Hide stays Idle until the UI reaches Gameplay, so its run is still
  // pending when the other soldier is killed.
  alive.Ai->StartState = EEnemyState::Hide;
  Soldier& dead = AddBandit({4.f, 0.f, 10.f});
  dead.Ai->StartState = EEnemyState::Hide;
  StartLevel();
  EXPECT_EQ(alive.State(), EEnemyState::Idle) << "waits for play to begin";
  dead.Facade->Kill();
  navigator.SetState(EUiState::Gameplay);
  EXPECT_EQ(alive.State(), EEnemyState::Hide);
  EXPECT_EQ(dead.State(), EEnemyState::Dead);
  // No cover points were given, so hiding gives up in the first step and the attack follows in the
  // second.
  world.Step(2);
  EXPECT_EQ(alive.State(), EEnemyState::Attack);
}

TEST_F(SoldierBrainTest, APatrolWalksItsRouteAndRests) {
  agentConfig.StopDist = 0.5f;
  Soldier& s = AddBandit({-10.f, 0.f, 10.f});
  s.Ai->StartState = EEnemyState::Patrol;
  // Equal ends fix the rest at half a second, so the wait for the next Go below can have a short
  // limit.
  s.Ai->PatrolRestTime = {0.5f, 0.5f};
  s.Ai->PatrolPoints = {CoverAt({-4.f, 0.f, 10.f}), CoverAt({-10.f, 0.f, 14.f})};
  StartLevel();
  auto* patrol = s.Of<EnemyPatrolFsm>();
  EXPECT_EQ(patrol->State().Value(), EEnemyPatrolState::Go);
  ASSERT_TRUE(world.StepUntil([&] { return patrol->State().Value() == EEnemyPatrolState::Rest; }, 600));
  EXPECT_LT(glm::distance(s.Root->GetTransform()->GetPosition(), eng::Vec3(-4.f, 0.f, 10.f)), 1.f);
  ASSERT_TRUE(world.StepUntil([&] { return patrol->State().Value() == EEnemyPatrolState::Go; }, 60));
  ASSERT_TRUE(world.StepUntil([&] { return patrol->State().Value() == EEnemyPatrolState::Rest; }, 600));
  // The second rest is at the second point, so the soldier moved on along the route instead of
  // stopping at the first point again.
  EXPECT_LT(glm::distance(s.Root->GetTransform()->GetPosition(), eng::Vec3(-10.f, 0.f, 14.f)), 1.f);
  // An alarm ends the patrol: the mover stops.
  Shoot(s.Body, 1);
  EXPECT_EQ(patrol->State().Value(), EEnemyPatrolState::None);
}

TEST_F(SoldierBrainTest, APatrolWithoutPointsStandsStillWithOneErrorLine) {
  // Created before the level starts, so it also catches errors logged during start-up.
  eng::LogCapture log;
  Soldier& s = AddBandit({-10.f, 0.f, 10.f});
  s.Ai->StartState = EEnemyState::Patrol;
  StartLevel();
  StepSeconds(2.f);
  const eng::Vec3 p = s.Root->GetTransform()->GetPosition();
  // Only x and z are compared, so a small change in height does not count as walking.
  EXPECT_LT(glm::distance(eng::Vec2(p.x, p.z), eng::Vec2(-10.f, 10.f)), 0.01f);
  EXPECT_EQ(s.State(), EEnemyState::Patrol);
  // Two seconds of ticks must still add up to one error, not one per tick.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("no patrol points on Bandit"));
}

TEST_F(SoldierBrainTest, APilotOnlyDies) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f}, EEnemyType::Pilot);
  StartLevel();
  // The shot, the order to be aggressive and the hit would each rouse an ordinary soldier. A pilot
  // has to stay Idle through all three and react only to Kill.
  HeroShoots();
  s.Facade->SetAggressive();
  Shoot(s.Body, 1);
  StepSeconds(2.f);
  EXPECT_EQ(s.State(), EEnemyState::Idle);
  s.Facade->Kill();
  EXPECT_EQ(s.State(), EEnemyState::Dead);
}

}  // namespace
}  // namespace game::test
