// Pooled effects, level decals and haptic pulses over code-made templates in a small scope.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/render/Decal.h"
#include "engine/render/ParticleSystem.h"
#include "game/config/FeatureFlags.h"
#include "game/config/LevelsConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/gameplay/Decal.h"
#include "game/gameplay/DecalSpawner.h"
#include "game/gameplay/EffectsSpawner.h"
#include "game/gameplay/HapticsController.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/ParticleFX.h"
#include "game/ui/UiNavigator.h"
#include "tests/game/gameplay/LevelFixture.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

// Both effect kinds are pooled over one shared template, 20 for BulletHit and 2 for Explosion.
// HeroBlood gets no pool on purpose, for the null result at the end of the test.
class EffectsTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    // Authored looping on purpose: a pooled effect must still end and come back.
    fx = std::make_unique<eng::GameObject>("FX_Hit");
    eng::ParticleSystem* ps = fx->AddComponent<eng::ParticleSystem>();
    ps->Looping = true;
    ps->Duration = 0.1f;
    // With no steady emission the particles come only from the burst of four, which live 0.2 s.
    // Once the loop stops repeating the burst, an effect is over in about 12 frames.
    ps->EmissionRate = 0.f;
    ps->Bursts = {{0.f, 4}};
    ps->Lifetime = 0.2f;
    // Lets the particles age while the time scale is 0; on scaled time a frozen world would keep
    // the effects alive and they would not return.
    ps->UnscaledTime = true;
    fx->AddComponent<PooledParticleFx>();
    scope.SetScene(&world.GetScene());
    // AndSelf also registers the pool under its own type, which the Resolve of
    // EffectPool<EEffect::BulletHit> below needs. The Explosion pool is registered under the
    // shared base type only.
    scope.BindPool<EffectPool<EEffect::BulletHit>>({fx.get(), 20, "BulletHit"}).As<PooledParticleFxPool>().AndSelf();
    scope.BindPool<EffectPool<EEffect::Explosion>>({fx.get(), 2, "Explosion"}).As<PooledParticleFxPool>();
    scope.Bind<EffectsSpawner>().As<IEffectsSpawner>();
    scope.Start();
    spawner = scope.Resolve<IEffectsSpawner>();
    hits = scope.Resolve<EffectPool<EEffect::BulletHit>>();
  }
  // The time scale is global, so a test that froze it would leave the next one frozen too.
  void TearDown() override { eng::Time::SetTimeScale(1.f); }

  std::unique_ptr<eng::GameObject> fx;
  eng::Container scope{"Level"};
  IEffectsSpawner* spawner = nullptr;
  PooledParticleFxPool* hits = nullptr;
};

// Past the 20 made at the start the pool grows; each effect plays where it was asked for,
// from its own kind's pool, and comes back by itself when its particles stop, even with
// the world frozen (the impact of the bullet camera).
TEST_F(EffectsTest, PoolsGrowPastTwentyAndEffectsComeBackWhenTheyStop) {
  ASSERT_EQ(hits->NumTotal(), 20u);
  eng::Time::SetTimeScale(0.f);
  // 25 spawns use up the 20 prepared instances and force five more. The x of each spawn is its
  // index, so an effect placed anywhere but at its own request shows up.
  for (int i = 0; i < 25; ++i) {
    eng::GameObject* go = spawner->Spawn({static_cast<float>(i), 1.f, 0.f}, EEffect::BulletHit);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetTransform()->GetPosition(), eng::Vec3(static_cast<float>(i), 1.f, 0.f));
    EXPECT_TRUE(go->GetComponent<eng::ParticleSystem>()->IsPlaying());
  }
  EXPECT_EQ(hits->NumTotal(), 25u);
  EXPECT_EQ(hits->NumActive(), 25u);
  eng::GameObject* boom = spawner->Spawn({0.f, 0.f, 0.f}, EEffect::Explosion);
  ASSERT_NE(boom, nullptr);
  // The kinds share a template, so the pool's Type is what tells an explosion from a hit.
  EXPECT_EQ(boom->GetComponent<PooledParticleFx>()->Pool()->Type, EEffect::Explosion);
  EXPECT_EQ(hits->NumActive(), 25u);
  // The time scale is still 0 here. The limit of 120 frames is about two seconds, far beyond the
  // life of one burst.
  ASSERT_TRUE(world.StepUntil([&] { return hits->NumActive() == 0; }, 120));
  EXPECT_EQ(hits->NumInactive(), 25u);
  EXPECT_EQ(spawner->Spawn({0.f, 0.f, 0.f}, EEffect::HeroBlood), nullptr) << "no template: nothing, not a crash";
}

// The settings are picked to be easy to trace: a gate of 0.5 s between decals, a lifetime of 10 s,
// a scale of 2, an offset of 0.1 and a budget of three.
class DecalsTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    weapons.DecalSpawnDelay = 0.5f;
    weapons.DecalLifetime = 10.f;
    weapons.StartDecalScale = 2.f;
    weapons.DecalZOffset = 0.1f;
    mark = std::make_unique<eng::GameObject>("Decal_Projector");
    // Two classes share the name: eng::Decal is the engine's component, while the bare Decal in
    // this namespace is the game's own. The template carries both.
    mark->AddComponent<eng::Decal>();
    mark->AddComponent<Decal>();
    wall = world.Create("Wall");
    // Blood does not show on layer 0, which the hidden blood mark below relies on.
    wall->SetLayer(0);
    scope.SetScene(&world.GetScene());
    scope.BindInstance(weapons);
    scope.BindInstance(flags);
    scope.BindValue(LevelSettings{});
    scope.BindPool<DecalPool>({mark.get(), 3, "Decals Pool"});
    scope.Bind<DecalSpawner>().As<IDecalSpawner>();
    scope.Start();
    spawner = scope.Resolve<IDecalSpawner>();
    pool = scope.Resolve<DecalPool>();
  }
  void TearDown() override { eng::Time::SetTimeScale(1.f); }
  // Looking into a wall that faces -Z.
  void Wall(float x) { spawner->SpawnWall({x, 1.f, 5.f}, eng::LookRotation({0.f, 0.f, 1.f}, {0.f, 1.f, 0.f}), wall->GetTransform()); }
  // Steps 0.5 * 60 + 2 = 32 frames, two more than the delay needs at 60 frames a second. It counts
  // frames, so under a time scale of 0 it lets real time pass but no game time.
  void WaitDelay() { world.Step(static_cast<int>(weapons.DecalSpawnDelay * 60.f) + 2); }

  WeaponsConfig weapons;
  FeatureFlags flags;
  std::unique_ptr<eng::GameObject> mark;
  eng::GameObject* wall = nullptr;
  eng::Container scope{"Level"};
  IDecalSpawner* spawner = nullptr;
  DecalPool* pool = nullptr;
};

TEST_F(DecalsTest, OneDecalPerDelayOfGameTime) {
  Wall(0.f);
  Wall(1.f);
  Wall(2.f);
  EXPECT_EQ(pool->NumActive(), 1u) << "three hits within one delay leave one decal";
  eng::Time::SetTimeScale(0.f);
  WaitDelay();
  Wall(3.f);
  EXPECT_EQ(pool->NumActive(), 1u) << "real time passing does not open the gate";
  eng::Time::SetTimeScale(1.f);
  WaitDelay();
  // Only the wait made at normal speed counts, so this hit is accepted where the one at x = 3 was
  // refused.
  Wall(4.f);
  EXPECT_EQ(pool->NumActive(), 2u);
}

TEST_F(DecalsTest, SetUpScalesLiftsParentsAndTimesOut) {
  Wall(0.f);
  ASSERT_EQ(pool->NumActive(), 1u);
  Decal* d = pool->FirstActive();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Type(), EDecal::Wall);
  EXPECT_EQ(d->GetTransform()->GetParent(), wall->GetTransform());
  EXPECT_NEAR(d->GetTransform()->GetPosition().z, 5.f - 0.1f, 0.01f) << "moved back off the surface";
  // The mark is a child of the wall, so its world scale would also pick up a scaled wall; this
  // wall is unscaled and the configured 2 comes through as it is.
  EXPECT_NEAR(d->GetTransform()->GetLossyScale().x, 2.f, 1e-4f);
  EXPECT_FALSE(d->Projector()->IsHidden());
  EXPECT_EQ(d->Projector()->IgnoreLayers, Decal::kWallIgnoreMask);
  // The wall moves; the mark goes with it.
  wall->GetTransform()->SetPosition({3.f, 0.f, 0.f});
  EXPECT_NEAR(d->GetTransform()->GetPosition().x, 3.f, 1e-4f);
  // Blood never lands on a wall (only on the Enemies and EnemiesDead layers).
  WaitDelay();
  spawner->SpawnBlood({0.f, 1.f, 5.f}, eng::Quat(1.f, 0.f, 0.f, 0.f), wall->GetTransform());
  // Hidden blood still takes a decal from the pool, so the count goes from 1 to 2 although nothing
  // new is visible.
  ASSERT_EQ(pool->NumActive(), 2u);
  Decal* blood = nullptr;
  // The pool hands out just its first active decal, so the blood mark is looked up among the
  // wall's children, where both marks hang.
  for (size_t i = 0; i < wall->GetTransform()->ChildCount(); ++i)
    if (Decal* c = wall->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<Decal>(); c && c->Type() == EDecal::Blood) blood = c;
  ASSERT_NE(blood, nullptr);
  EXPECT_TRUE(blood->Projector()->IsHidden());
  // 602 frames cover the full 10 s of the blood mark, the younger of the two, so the wall mark has
  // run out by then as well.
  world.Step(static_cast<int>(10.f * 60.f) + 2);
  EXPECT_EQ(pool->NumActive(), 0u) << "both lifetimes ran out";
}

// The earliest-made decal is recycled even when it is the newest on the wall; the flag off
// stops all decals.
TEST_F(DecalsTest, FullBudgetRecyclesTheEarliestMadeAndTheFlagStopsAll) {
  // Waiting after each hit gets all three past the delay gate and fills the budget. The waits add
  // up to under two seconds, so no lifetime ends in between.
  for (int i = 0; i < 3; ++i) {
    Wall(static_cast<float>(i));
    WaitDelay();
  }
  ASSERT_EQ(pool->NumInactive(), 0u);
  Decal* first = pool->FirstActive();
  const uint64_t firstIndex = first->CreationIndex();
  pool->Despawn(first);
  Wall(10.f);  // takes the free one back: the earliest made, now the newest in place
  ASSERT_EQ(first->GetGameObject()->IsActiveSelf(), true);
  WaitDelay();
  // No decal is free now, so one has to be recycled. By placement the oldest is the mark at x = 1;
  // by creation it is first, placed last at x = 10, and that one moves to 20.
  Wall(20.f);
  EXPECT_EQ(pool->NumTotal(), 3u) << "the budget holds";
  // The index is given once, when the decal is made, and survives both the despawn and the
  // recycling.
  EXPECT_EQ(first->CreationIndex(), firstIndex);
  EXPECT_NEAR(first->GetTransform()->GetPosition().x, 20.f, 1e-4f) << "the earliest made took the new place";
  // A destroyed decal is skipped when recycling.
  eng::Destroy(first->GetGameObject());
  world.Step();
  // Two marks are still within their lifetime, so the pool has to get past the destroyed one and
  // return one of them.
  EXPECT_NE(pool->FirstActive(), nullptr);
  // Opens the delay gate first, so that the flag alone can be what refuses the next hit.
  WaitDelay();
  flags.Decals = false;
  const size_t active = pool->NumActive();
  Wall(30.f);
  EXPECT_EQ(pool->NumActive(), active);
}

// Counts pulses by strength. Active starts false, so finding it true after the scope starts shows
// that the controller switched it on.
class FakeHaptics final : public IHaptics {
 public:
  bool IsActive() const override { return Active; }
  void SetActive(bool active) override { Active = active; }
  void Light() override { ++Lights; }
  void Medium() override { ++Mediums; }
  bool Active = false;
  int Lights = 0;
  int Mediums = 0;
};

TEST(HapticsTest, LightPulsesOnShotsPlayAndPurchasesOnly) {
  FakeHaptics haptics;
  HeroState hero;
  // Set before the scope starts, so the controller meets a count of 5 at once and must not read
  // the first value as a change.
  hero.BulletsCur.SetValue(5);
  UiNavigator ui;
  FakeUpgrades upgrades;
  eng::Container scope{"Level"};
  scope.BindInstance<IHaptics>(haptics);
  scope.BindInstance(hero);
  scope.BindInstance<IUiNavigator>(ui);
  scope.BindInstance<IGcUpgrades>(upgrades);
  // Bound only under its lifecycle interfaces: scope.Start() brings the controller to life and
  // scope.Dispose() ends it, and the test needs no pointer to it.
  scope.Bind<HapticsController>().As<eng::IInitializable, eng::IDisposable>();
  scope.Start();
  EXPECT_TRUE(haptics.Active);
  EXPECT_EQ(haptics.Lights, 0) << "the first count (up from 0) is no shot";
  hero.BulletsCur.SetValue(4);
  // Each drop is one shot, 5 to 4 and 4 to 3, hence two light pulses.
  hero.BulletsCur.SetValue(3);
  EXPECT_EQ(haptics.Lights, 2);
  hero.BulletsCur.SetValue(5);  // a refill
  EXPECT_EQ(haptics.Lights, 2);
  // Leaving for Pause makes the next line a real change into Gameplay. The pair adds one pulse, so
  // Pause itself gives none.
  ui.SetState(EUiState::Pause);
  ui.SetState(EUiState::Gameplay);
  EXPECT_EQ(haptics.Lights, 3);
  upgrades.OnBought().Execute({EWeapon::CxAuto, EPart::None});
  EXPECT_EQ(haptics.Lights, 4);
  EXPECT_EQ(haptics.Mediums, 0);
  scope.Dispose();
  // A drop from 5 to 1 would pulse if the controller were still subscribed after the dispose.
  hero.BulletsCur.SetValue(1);
  EXPECT_EQ(haptics.Lights, 4) << "nothing after the level ends";
}

}  // namespace
}  // namespace game::test
