// A soldier's hit zones through its real scope: what each zone does to health, which
// stream it raises, how the body flinches and which effect shows; the final-shot
// prediction against what the hit really does; the consequences of death.
#include <gtest/gtest.h>

#include "tests/game/units/SoldierFixture.h"

namespace game::test {
namespace {

class BanditZonesTest : public SoldierWorldTest {
 protected:
  // Base bindings go in first, then the fake is added to the same level container. The test keeps
  // the object itself, so it can reset the counters and read them after a shot.
  void InstallLevel() override {
    SoldierWorldTest::InstallLevel();
    level.BindInstance<IAgentHitReaction>(reaction);
  }
  FakeHitReaction reaction;
};

// Selects the collider a row shoots at. Armor stands for the vest, and Helmet is a separate
// collider from Head.
enum class Zone { Body, Armor, Head, Helmet };

TEST_F(BanditZonesTest, EachZoneTurnsABulletIntoItsOwnDamage) {
  // One shot of 35 at a soldier with 100 health, and everything it should cause. A body or vest
  // hit leaves 100 - 35 = 65. The helmet halves 35 to 17.5, takes 17 and leaves 83. The boss's
  // head doubles it to 70 and leaves 30.
  struct Case {
    const char* name;
    EEnemyType type;
    Zone zone;
    bool deadFirst;
    bool tracking;
    int hpAfter;
    // A head hit raises OnHeadshot instead of OnHit, never both, and a soldier already dead raises
    // neither.
    int onHit, onHeadshot;
    EEffect effect;
    int decals;
    // Expected calls on the hit reaction. A shot to the bare head counts under hits, heads counts
    // the helmet, and chests counts the vest.
    int hits, heads, chests;
  } cases[] = {
      {"body", EEnemyType::Simple, Zone::Body, false, false, 65, 1, 0, EEffect::EnemyBlood, 1, 1, 0, 0},
      {"body on the bullet camera", EEnemyType::Simple, Zone::Body, false, true, 65, 1, 0, EEffect::BloodOnBulletTrack, 1, 1, 0, 0},
      {"armour: full damage", EEnemyType::Simple, Zone::Armor, false, false, 65, 1, 0, EEffect::BodyArmorHit, 0, 0, 0, 1},
      {"head: death whatever the damage", EEnemyType::Simple, Zone::Head, false, false, 0, 0, 1, EEffect::HeadshotHit, 0, 1, 0, 0},
      {"boss head: multiplied, still a headshot", EEnemyType::Boss, Zone::Head, false, false, 30, 0, 1, EEffect::HeadshotHit, 0, 1, 0, 0},
      {"head on the bullet camera", EEnemyType::Simple, Zone::Head, false, true, 0, 0, 1, EEffect::BloodOnBulletTrack, 0, 1, 0, 0},
      {"helmet: half, truncated", EEnemyType::Simple, Zone::Helmet, false, false, 83, 1, 0, EEffect::HelmetSparks, 0, 0, 1, 0},
      {"dead soldier's body", EEnemyType::Simple, Zone::Body, true, false, 0, 0, 0, EEffect::EnemyBlood, 1, 1, 0, 0},
  };
  std::vector<Soldier*> made;
  // Each row gets its own soldier, 3 units from its neighbour (x from -15 to 6), so damage from
  // one row cannot carry over into the next.
  for (size_t i = 0; i < std::size(cases); ++i) made.push_back(&AddBandit({-15.f + 3.f * static_cast<float>(i), 0.f, 10.f}, cases[i].type));
  for (Soldier* s : made) {
    s->Root->GetComponent<UnitSettings>()->OverrideHealth = true;
    s->Root->GetComponent<UnitSettings>()->Health = 100;
  }
  StartLevel();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Soldier& s = *made[i];
    SCOPED_TRACE(c.name);
    // The kill comes before the subscriptions and the counter snapshots, so whatever the death
    // itself raises is not mistaken for the effect of the shot.
    if (c.deadFirst) s.Facade->Kill();
    int onHit = 0, onHeadshot = 0;
    auto a = s.Of<AgentState>()->OnHit.Subscribe([&](const eng::Unit&) { ++onHit; });
    auto b = s.Of<AgentState>()->OnHeadshot.Subscribe([&](const eng::Unit&) { ++onHeadshot; });
    // The spawner's counts add up over all rows, so the row keeps a copy and checks the
    // difference. The reaction fake is simply reset instead.
    CountingEffectsSpawner before = effects;
    const int decalsBefore = decals.Bloods;
    reaction = {};
    // Must be set before the shot: with tracking on, a body or head hit shows BloodOnBulletTrack
    // in place of its usual effect.
    levelEvents.BulletTracking.SetValue(c.tracking);
    eng::Collider* collider = c.zone == Zone::Body ? s.Body : c.zone == Zone::Armor ? s.Vest : c.zone == Zone::Head ? s.Head : s.HelmetCollider;
    Shoot(collider, 35);
    EXPECT_EQ(s.Health().HpCur.Value(), c.hpAfter);
    EXPECT_EQ(onHit, c.onHit);
    EXPECT_EQ(onHeadshot, c.onHeadshot);
    const int fx = static_cast<int>(c.effect);
    EXPECT_EQ(effects.Spawned[fx] - before.Spawned[fx], 1);
    EXPECT_EQ(decals.Bloods - decalsBefore, c.decals);
    EXPECT_EQ(reaction.Hits, c.hits);
    EXPECT_EQ(reaction.Heads, c.heads);
    EXPECT_EQ(reaction.Chests, c.chests);
    // The lambdas hold references to this iteration's counters, so both subscriptions have to end
    // before those counters go out of scope.
    a->Dispose();
    b->Dispose();
  }
  levelEvents.BulletTracking.SetValue(false);
}

TEST_F(BanditZonesTest, AOneDamageBulletInTheHeadKills) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  // One point is the least a bullet can take, which leaves the zone rather than the amount to
  // account for the death.
  Shoot(s.Head, 1);
  EXPECT_TRUE(s.Health().IsDead.Value());
}

TEST_F(BanditZonesTest, TheHelmetComesOffOnceAndFliesFree) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  s.Root->GetComponent<UnitSettings>()->OverrideHealth = true;
  s.Root->GetComponent<UnitSettings>()->Health = 100;
  // Gives the helmet a push strong enough to be read from its velocity further down.
  agentConfig.ThrowForce = 3.f;
  StartLevel();
  eng::Transform* headT = s.Head->GetTransform();
  EXPECT_FALSE(s.LooseHelmet->IsActiveSelf()) << "the loose visual starts hidden";
  Shoot(s.HelmetCollider, 35);
  EXPECT_TRUE(s.Helmet->IsHit());
  EXPECT_EQ(s.Helmet->GetTransform()->GetParent(), nullptr) << "detached from the head";
  EXPECT_NE(headT, nullptr);
  auto* body = s.Helmet->GetGameObject()->GetComponent<eng::Rigidbody>();
  // Once it is no longer kinematic and gravity is on, the physics moves the helmet instead of the
  // head it was attached to.
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->GetUseGravity());
  EXPECT_TRUE(s.LooseHelmet->IsActiveSelf());
  // The worn visual went with the controller's take-off (it is in the controller's list).
  EXPECT_FALSE(s.WornHelmet->IsActiveSelf());
  world.Step(5);
  // The dot product of the velocity with the direction from hero to helmet is positive only if the
  // helmet is moving away from the hero.
  EXPECT_GT(glm::dot(body->GetVelocity(), glm::normalize(s.Helmet->GetTransform()->GetPosition() - heroTarget->GetTransform()->GetPosition())), 0.f)
      << "pushed away from the hero";
  // A second bullet on the flying helmet does nothing.
  const int sparks = effects.Spawned[static_cast<int>(EEffect::HelmetSparks)];
  Shoot(s.HelmetCollider, 35);
  // Still 100 - 17 from the first bullet. A second halved hit would have left 66.
  EXPECT_EQ(s.Health().HpCur.Value(), 83);
  EXPECT_EQ(effects.Spawned[static_cast<int>(EEffect::HelmetSparks)], sparks);
}

TEST_F(BanditZonesTest, HelmetAndArmourAreWornOnlyWhenSet) {
  // The two false arguments leave this soldier without helmet and vest. Both objects still exist
  // on it but are inactive, so the test can ask for them without a null check.
  Soldier& bare = AddBandit({0.f, 0.f, 10.f}, EEnemyType::Simple, false, false);
  Soldier& full = AddBandit({4.f, 0.f, 10.f});
  StartLevel();
  EXPECT_FALSE(bare.Helmet->GetGameObject()->IsActiveSelf());
  EXPECT_FALSE(bare.Vest->GetGameObject()->IsActiveSelf());
  EXPECT_TRUE(full.Helmet->GetGameObject()->IsActiveSelf());
  EXPECT_TRUE(full.Vest->GetGameObject()->IsActiveSelf());
}

// The helmet's prediction compares with the untruncated product: at 17 HP, 0.5 × 35 =
// 17.5 finishes the soldier (and the real hit takes 17 and kills); at 18 it does not.
TEST_F(BanditZonesTest, FinalShotPredictionAgreesWithTheHit) {
  // Each row sits on one side of the limit where a hit turns deadly. A body at 35 health dies from
  // 35 damage, while at 36 it keeps one point. The boss's head doubles 35 to 70, so 70 health is
  // final and 71 is not. The flag final serves both as the expected prediction and as the expected
  // death.
  struct Case {
    const char* name;
    EEnemyType type;
    Zone zone;
    int hp;
    int damage;
    bool final;
  } cases[] = {
      {"helmet at 17", EEnemyType::Simple, Zone::Helmet, 17, 35, true},
      {"helmet at 18", EEnemyType::Simple, Zone::Helmet, 18, 35, false},
      {"body at 35", EEnemyType::Simple, Zone::Body, 35, 35, true},
      {"body at 36", EEnemyType::Simple, Zone::Body, 36, 35, false},
      {"armour at 36", EEnemyType::Simple, Zone::Armor, 36, 35, false},
      {"head at any health", EEnemyType::Simple, Zone::Head, 1000, 1, true},
      {"boss head at 70", EEnemyType::Boss, Zone::Head, 70, 35, true},
      {"boss head at 71", EEnemyType::Boss, Zone::Head, 71, 35, false},
  };
  std::vector<Soldier*> made;
  for (size_t i = 0; i < std::size(cases); ++i) {
    Soldier& s = AddBandit({-12.f + 3.f * static_cast<float>(i), 0.f, 10.f}, cases[i].type);
    s.Root->GetComponent<UnitSettings>()->OverrideHealth = true;
    s.Root->GetComponent<UnitSettings>()->Health = cases[i].hp;
    made.push_back(&s);
  }
  StartLevel();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Soldier& s = *made[i];
    SCOPED_TRACE(c.name);
    eng::Collider* collider = c.zone == Zone::Body ? s.Body : c.zone == Zone::Armor ? s.Vest : c.zone == Zone::Head ? s.Head : s.HelmetCollider;
    // The count is set by hand. With two enemies left even a deadly hit must not be predicted as
    // final, and with one left only the damage decides.
    levelState.EnemiesCount = 2;
    EXPECT_FALSE(CheckOf(collider)->IsFinalShotOnLevel(c.damage)) << "never while another enemy lives";
    levelState.EnemiesCount = 1;
    EXPECT_EQ(CheckOf(collider)->IsFinalShotOnLevel(c.damage), c.final);
    // The real shot follows both predictions because it changes the health, and on the helmet also
    // whether the helmet is still worn.
    Shoot(collider, c.damage);
    EXPECT_EQ(s.Health().IsDead.Value(), c.final) << "the prediction is what the hit does";
    if (c.final) {
      EXPECT_FALSE(CheckOf(collider)->IsFinalShotOnLevel(c.damage)) << "never on the dead";
    }
  }
}

TEST_F(BanditZonesTest, AHelmetAlreadyOffIsNeverTheFinalShot) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  s.Root->GetComponent<UnitSettings>()->OverrideHealth = true;
  // The first bullet of 2 is halved to 1 and leaves 19 health, so a later bullet of 1000 would
  // surely kill if the helmet still passed damage on.
  s.Root->GetComponent<UnitSettings>()->Health = 20;
  StartLevel();
  // With a single enemy left, the refusal below has to come from the missing helmet and not from
  // the enemy count.
  levelState.EnemiesCount = 1;
  Shoot(s.HelmetCollider, 2);  // off, one point lost
  ASSERT_TRUE(s.Helmet->IsHit());
  EXPECT_FALSE(CheckOf(s.HelmetCollider)->IsFinalShotOnLevel(1000)) << "the next bullet there does nothing";
  Shoot(s.HelmetCollider, 1000);
  EXPECT_FALSE(s.Health().IsDead.Value());
}

TEST_F(BanditZonesTest, DeathDropsTheRifleMovesCollidersToTheDeadLayerAndHidesArmourAndOutline) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  // Checked while the soldier lives, so that the hidden outline at the end is shown to be a result
  // of the death.
  EXPECT_TRUE(s.Outline->IsActiveSelf());
  Shoot(s.Head, 10);
  ASSERT_TRUE(s.Health().IsDead.Value());
  EXPECT_EQ(s.Rifle->Drops, 1);
  EXPECT_EQ(s.Body->GetGameObject()->GetLayer(), Layers::EnemiesDead);
  EXPECT_EQ(s.Head->GetGameObject()->GetLayer(), Layers::EnemiesDead);
  // The helmet's collider sits on the Armor layer, so the move to EnemiesDead passes it by, unlike
  // the body and head colliders.
  EXPECT_EQ(s.HelmetCollider->GetGameObject()->GetLayer(), Layers::Armor) << "only Enemies moves";
  EXPECT_FALSE(s.Vest->GetGameObject()->IsActiveSelf());
  EXPECT_FALSE(s.Outline->IsActiveSelf());
  EXPECT_EQ(s.State(), EEnemyState::Dead);
}

TEST_F(BanditZonesTest, OutlineHidesWhileZoomedOrTracking) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  navigator.SetState(EUiState::Gameplay);
  EXPECT_TRUE(s.Outline->IsActiveSelf());
  navigator.SetState(EUiState::BulletTracking);
  EXPECT_FALSE(s.Outline->IsActiveSelf());
  navigator.SetState(EUiState::Gameplay);
  EXPECT_TRUE(s.Outline->IsActiveSelf());
  // The flag goes up in the middle of play, and the outline is checked after one more UI state
  // change, by which time it must respect the flag.
  s.Ai->NoOutline = true;
  navigator.SetState(EUiState::Pause);
  EXPECT_FALSE(s.Outline->IsActiveSelf());
}

TEST_F(BanditZonesTest, ABlastOfNoDamageStillThrowsTheBody) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  StartLevel();
  // The second argument is the damage. With 0 the health is untouched, so the ragdoll has to come
  // from the blast itself and not from a death.
  s.Facade->TakeExplodeDamage({0.f, 0.f, 5.f}, 0, 10.f, 0.f);
  EXPECT_TRUE(s.Root->GetComponent<FakeRagdoll>()->IsRagdoll());
  EXPECT_FALSE(s.Health().IsDead.Value());
}

TEST_F(BanditZonesTest, MadeAggressiveEvenWhenDead) {
  Soldier& s = AddBandit({0.f, 0.f, 10.f});
  // This flag makes the soldier passive from the start. SetAggressive has to lift it even after
  // Kill, since being passive is tracked apart from being alive.
  s.Ai->DontReactOnShot = true;
  StartLevel();
  EXPECT_TRUE(s.Facade->IsPassive());
  s.Facade->Kill();
  s.Facade->SetAggressive();
  EXPECT_FALSE(s.Facade->IsPassive());
}

}  // namespace
}  // namespace game::test
