/*
 * Checks how a unit loses health, when it counts as dead and who is told. The first four tests
 * bring up a whole level with AddSoldier and StartLevel and reach the health through the soldier's
 * facade. The last two drive a bare UnitHealth by hand in the order Set, Initialize, use, Dispose.
 * Death shows in three places, the IsDead flag, the Affirmed flag and the level's OnEnemyDied
 * event, and the tests pin down which of them change in which case.
 */
#include "tests/game/units/UnitFixture.h"

namespace game {
namespace {

using test::TestAgent;
using test::UnitWorldTest;

TEST_F(UnitWorldTest, DeathIsAnnouncedOnceInOrderAndLaterHitsAreIgnored) {
  TestAgent* soldier = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f));
  StartLevel();
  UnitHealth& hp = soldier->Health();
  EXPECT_EQ(hp.HpCur.Value(), 20) << "the level's health";
  EXPECT_EQ(hp.HpMax.Value(), 20);
  std::vector<std::string> log;
  // Only true is logged, so a false value sent to the subscriber cannot disturb the order being
  // checked.
  auto a = hp.IsDead.Subscribe([&](const bool& v) { if (v) log.push_back("IsDead"); });
  auto b = hp.Affirmed.Subscribe([&](const bool& v) { if (v) log.push_back("Affirmed"); });
  auto c = levelEvents.OnEnemyDied.Subscribe([&](IUnitFacade* const& u) {
    EXPECT_EQ(u, static_cast<IUnitFacade*>(soldier));
    log.push_back("OnEnemyDied");
  });
  int damaged = 0;
  auto d = hp.OnDamageTaken.Subscribe([&](const eng::Unit&) { ++damaged; });
  // The result tells whether this hit killed: 20 - 15 leaves 5, then 5 - 5 gives 0 and true. The
  // third hit changes nothing, so OnDamageTaken fires twice, not three times.
  EXPECT_FALSE(hp.TakeDamage(15));
  EXPECT_TRUE(hp.TakeDamage(5)) << "exactly 0 kills";
  EXPECT_FALSE(hp.TakeDamage(50)) << "a second hit in the same frame is ignored";
  EXPECT_EQ(hp.HpCur.Value(), 0);
  EXPECT_EQ(damaged, 2);
  const std::vector<std::string> order{"IsDead", "Affirmed", "OnEnemyDied"};
  EXPECT_EQ(log, order);
  // The handlers capture locals by reference, so they are detached before those locals go.
  for (auto& s : {a, b, c, d}) s->Dispose();
}

TEST_F(UnitWorldTest, HealthOverridesAndStartingDead) {
  TestAgent* tough = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f), false, 70);
  // Set before StartLevel, so it holds for both soldiers; the first still gets 70 because its own
  // override wins.
  healthConfig.EnemyHealth = {0};
  TestAgent* stillborn = AddSoldier(eng::Vec3(-10.f, 0.f, -8.f));
  int died = 0;
  // Subscribed before the start, because the second soldier dies during StartLevel.
  auto sub = levelEvents.OnEnemyDied.Subscribe([&](IUnitFacade* const&) { ++died; });
  StartLevel();
  EXPECT_EQ(tough->Health().HpMax.Value(), 70);
  EXPECT_TRUE(stillborn->Health().IsDead.Value()) << "a start health of 0 is a death at once";
  EXPECT_EQ(died, 1);
  // 70 - 100 is kept as -30, so code reading the health must not take 0 as its lowest value.
  EXPECT_TRUE(tough->Health().TakeDamage(100));
  EXPECT_EQ(tough->Health().HpCur.Value(), -30) << "health may go below zero";
  sub->Dispose();
}

TEST_F(UnitWorldTest, UnitsNotCountedDieQuietlyAndNeverPredictTheFinalShot) {
  TestAgent* extra = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f), true);
  StartLevel();
  // With one enemy left and 100 damage against 20 health the prediction would be true for a
  // counted soldier, so only the flag explains the false.
  levelState.EnemiesCount = 1;
  EXPECT_FALSE(extra->IsFinalShotOnLevel(100)) << "its death would not end the level";
  int died = 0;
  auto sub = levelEvents.OnEnemyDied.Subscribe([&](IUnitFacade* const&) { ++died; });
  extra->Health().Die();
  EXPECT_TRUE(extra->Health().IsDead.Value());
  EXPECT_TRUE(extra->Health().Affirmed.Value());
  EXPECT_EQ(died, 0);
  sub->Dispose();
}

TEST_F(UnitWorldTest, FinalShotPredictionFollowsTheHealthRule) {
  TestAgent* soldier = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f));
  StartLevel();
  // Health is 20, so 20 and 25 kill and 19 leaves 1. The count must be exactly 1: neither 2 nor 0
  // qualifies. The same soldier serves every case, so asking must not cost it health.
  struct Case {
    int enemies, damage;
    bool expected;
  } cases[] = {{1, 20, true}, {1, 25, true}, {1, 19, false}, {2, 100, false}, {0, 100, false}};
  for (const Case& c : cases) {
    levelState.EnemiesCount = c.enemies;
    EXPECT_EQ(soldier->IsFinalShotOnLevel(c.damage), c.expected) << c.enemies << " alive, " << c.damage << " damage";
  }
  // The last case left the count at 0, which alone would give false; back at 1, the answer depends
  // on the death.
  levelState.EnemiesCount = 1;
  soldier->Health().Die();
  EXPECT_FALSE(soldier->IsFinalShotOnLevel(100)) << "not once it is dead";
}

TEST(UnitHealthTest, WithoutAutoAffirmTheDeathIsReportedButNotConfirmed) {
  LevelEvents events;
  UnitSettings settings;
  settings.OverrideHealth = true;
  settings.Health = 10;
  LevelHealthConfig config;
  // Unit and health refer to each other, so the stub takes its health pointer after both exist and
  // before Set.
  struct Stub : IUnitFacade {
    bool IsActive() const override { return true; }
    int MissionGoalIndex() const override { return 0; }
    bool DontCountMe() const override { return false; }
    UnitHealth& Health() const override { return *hp; }
    void TakeDamage(const eng::RaycastHit&, int) override {}
    UnitHealth* hp = nullptr;
  } unit;
  UnitHealth health(false);
  unit.hp = &health;
  health.Set(&events, &settings, &config, &unit, nullptr);
  health.Initialize();
  int died = 0;
  auto sub = events.OnEnemyDied.Subscribe([&](IUnitFacade* const&) { ++died; });
  health.Die();
  EXPECT_TRUE(health.IsDead.Value());
  EXPECT_FALSE(health.Affirmed.Value()) << "the unit affirms later, by itself";
  // The event does not wait for Affirmed: listeners hear of the death while that flag is still
  // false.
  EXPECT_EQ(died, 1);
  health.Affirmed.SetValue(true);
  health.Dispose();
  sub->Dispose();
}

TEST(UnitHealthTest, ALevelWithoutAHealthEntryKeepsItsUnitsAlive) {
  LevelEvents events;
  UnitSettings settings;
  LevelHealthConfig empty;
  UnitHealth health;
  health.Set(&events, &settings, &empty, nullptr, nullptr);
  health.Initialize();
  EXPECT_FALSE(health.IsDead.Value()) << "an authoring fault must not hand out a free kill";
  // With neither an override nor a level entry, health falls back to 1 rather than 0, which would
  // be a death at once.
  EXPECT_EQ(health.HpCur.Value(), 1);
  health.Dispose();
}

}  // namespace
}  // namespace game
