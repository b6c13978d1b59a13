// Real bullets through real colliders: pass-through rules, one damage per agent, the
// masks of the three bullet types, the miss roll on the distance flown, the clocks they
// fly on and the end of a flight that meets nothing.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/gameplay/ShootingFixture.h"

namespace game::test {
namespace {

constexpr eng::Vec3 kForward{0.f, 0.f, 1.f};

using BulletTest = ShootingFixture;

TEST_F(BulletTest, PassesThroughTwoSoldiersDamagingEachOnceAndStopsAtTheWall) {
  // Soldier A: the ray meets the head first, then the body behind it.
  eng::GameObject* a = Agent("A", {0, 0, 10});
  Box("A head", {0, 0, 10}, Layers::Enemies, a, eng::Vec3(0.3f));
  Box("A body", {0, 0, 11}, Layers::Enemies, a, eng::Vec3(0.5f));
  // Soldier B: its vest (armour layer) in front of its body.
  eng::GameObject* b = Agent("B", {0, 0, 20});
  Box("B vest", {0, 0, 19.8f}, Layers::Armor, b, eng::Vec3(0.6f, 0.6f, 0.1f));
  Box("B body", {0, 0, 20.2f}, Layers::Enemies, b, eng::Vec3(0.5f));
  Box<void>("Wall", {0, 0, 30}, Layers::Default);
  Box("Behind the wall", {0, 0, 35}, Layers::Enemies);

  Bullet* bullet = heroPool->Spawn({0, 0, 0}, kForward, EBulletType::AntiEnemy, 25);
  StepWhileFlying({bullet});

  EXPECT_EQ(log.Hits, (std::vector<std::string>{"A head:25", "B vest:25"}));
  EXPECT_FALSE(Flying(bullet)) << "the wall stops it";
  EXPECT_EQ(heroPool->NumActive(), 0u);
  EXPECT_NEAR(bullet->GetTransform()->GetPosition().z, 29.5f, 1e-3f) << "it stopped at the wall's face";
  EXPECT_NEAR(bullet->CoveredDist(), 29.5f, 1e-3f) << "flown distance is what it really moved";
  EXPECT_EQ(effects.Spawned[static_cast<int>(EEffect::BulletHit)], 1);
  EXPECT_EQ(decals.Walls, 1);
}

TEST_F(BulletTest, EachBulletTypeMeetsOnlyItsLayers) {
  struct Case {
    EBulletType type;
    int layer;
    bool damaged;
  };
  const Case cases[] = {
      {EBulletType::AntiHeroMiss, Layers::Hero, false},  // flies through the hero
      {EBulletType::AntiHeroHit, Layers::Hero, true},
      {EBulletType::AntiEnemy, Layers::Hero, false},
      {EBulletType::AntiHeroHit, Layers::Enemies, false},
      {EBulletType::AntiEnemy, Layers::EnemiesDead, false},  // corpses are not hit
      {EBulletType::AntiEnemy, Layers::TankXray, true},
  };
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " layer " << c.layer);
    log.Hits.clear();
    const float lane = static_cast<float>(x++ * 5);
    Box("Target", {lane, 0, 10}, c.layer);
    Box<void>("Backstop", {lane, 0, 20}, Layers::Default);
    BulletPool* pool = c.type == EBulletType::AntiEnemy ? static_cast<BulletPool*>(heroPool) : enemyPool;
    Bullet* bullet = pool->Spawn({lane, 0, 0}, kForward, c.type, 5);
    StepWhileFlying({bullet});
    EXPECT_EQ(log.Hits.size(), c.damaged ? 1u : 0u);
    EXPECT_FALSE(Flying(bullet));
    const float stoppedAt = bullet->GetTransform()->GetPosition().z;
    // The hero stops enemy bullets; x-ray shells and what the mask skips do not stop anything.
    const bool stopsAtTarget = c.damaged && c.layer == Layers::Hero;
    EXPECT_NEAR(stoppedAt, stopsAtTarget ? 9.5f : 19.5f, 1e-3f);
  }
}

// The target's face at `distance`, a step of 35 m a frame: the hit lies well inside the
// frame's ray, so counting the whole step would roll at 105 or 140 m instead.
class MissRollTest : public ShootingFixture, public testing::WithParamInterface<std::pair<float, std::pair<int, int>>> {};

TEST_P(MissRollTest, RollsOnTheDistanceActuallyFlown) {
  const float distance = GetParam().first;
  const auto [minHits, maxHits] = GetParam().second;
  weapons.Speed = 35.f * 60.f;
  Box("Target", {0, 0, distance + 0.5f}, Layers::Default);
  constexpr int kShots = 400;
  std::vector<Bullet*> bullets;
  for (int i = 0; i < kShots; ++i) bullets.push_back(heroPool->Spawn({0, 0, 0}, kForward, EBulletType::AntiEnemy, 1));
  StepWhileFlying(bullets, 20);
  const int hits = static_cast<int>(log.Hits.size());
  EXPECT_GE(hits, minHits);
  EXPECT_LE(hits, maxHits);
  for (const Bullet* b : bullets) {
    EXPECT_FALSE(Flying(b)) << "a missed roll still stops at a wall";
    EXPECT_NEAR(b->CoveredDist(), distance, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Range100Deviation20, MissRollTest,
                         testing::Values(std::pair{95.f, std::pair{400, 400}},   // inside the range: never a miss
                                         std::pair{110.f, std::pair{160, 240}},  // half way: about half
                                         std::pair{120.f, std::pair{0, 0}}));    // range + deviation: always

TEST_F(BulletTest, ForceDontMissIgnoresTheRoll) {
  Box("Target", {0, 0, 150.5f}, Layers::Default);
  Bullet* bullet = heroPool->Spawn({0, 0, 0}, kForward, EBulletType::AntiEnemy, 3);
  bullet->ForceDontMiss = true;
  StepWhileFlying({bullet});
  EXPECT_EQ(log.Hits, (std::vector<std::string>{"Target:3"}));
}

TEST_F(BulletTest, HeroBulletsFlyWhileTheGameIsFrozenEnemyBulletsWait) {
  Bullet* hero = heroPool->Spawn({0, 0, 0}, kForward, EBulletType::AntiEnemy, 1);
  Bullet* enemy = enemyPool->Spawn({5, 0, 0}, kForward, EBulletType::AntiHeroHit, 1);
  eng::Time::SetTimeScale(0.f);
  world.Step(3);
  EXPECT_NEAR(hero->GetTransform()->GetPosition().z, 3 * 400.f * world.Dt(), 1e-2f);
  EXPECT_FLOAT_EQ(enemy->GetTransform()->GetPosition().z, 0.f);
  eng::Time::SetTimeScale(0.5f);
  world.Step(2);
  EXPECT_NEAR(enemy->GetTransform()->GetPosition().z, 2 * 0.5f * 400.f * world.Dt(), 1e-2f);
  eng::Time::SetTimeScale(1.f);
}

TEST_F(BulletTest, ABulletThatMeetsNothingGoesBackToItsPoolPastTheLongestShot) {
  weapons.Speed = 6000.f;  // 100 m a frame
  Bullet* bullet = heroPool->Spawn({0, 0, 0}, kForward, EBulletType::AntiEnemy, 1);
  world.Step(6);
  EXPECT_TRUE(Flying(bullet)) << "still flying at 600 m";
  StepWhileFlying({bullet}, 100);
  EXPECT_FALSE(Flying(bullet));
  EXPECT_GE(bullet->CoveredDist(), Bullet::kMaxFlightDistance);
  EXPECT_EQ(heroPool->NumActive(), 0u);
}

TEST_F(BulletTest, ASpawnStartsAfreshAndAForcedEffectPlaysAtEveryContact) {
  eng::GameObject* a = Agent("A", {0, 0, 10});
  Box("A body", {0, 0, 10}, Layers::Enemies, a);
  Box<void>("Wall", {0, 0, 20}, Layers::Default);
  Bullet* bullet = heroPool->Spawn({0, 0, 0}, kForward, EBulletType::AntiEnemy, 4);
  bullet->ForceHitFx = EEffect::Explosion;
  bullet->ForceEnemyIsConsumed = true;
  StepWhileFlying({bullet});
  EXPECT_NEAR(bullet->GetTransform()->GetPosition().z, 9.5f, 1e-3f) << "consumed by the first agent";
  EXPECT_EQ(effects.Spawned[static_cast<int>(EEffect::Explosion)], 1);
  EXPECT_EQ(effects.Spawned[static_cast<int>(EEffect::BulletHit)], 0);

  Bullet* again = heroPool->Spawn({0, 5, 0}, kForward, EBulletType::AntiEnemy, 4);
  EXPECT_EQ(again->ForceHitFx, EEffect::None);
  EXPECT_FALSE(again->ForceEnemyIsConsumed);
  EXPECT_FLOAT_EQ(again->CoveredDist(), 0.f);
  EXPECT_FLOAT_EQ(again->Speed, weapons.Speed);
}

}  // namespace
}  // namespace game::test
