// The level scope's own installers over soldiers built through their scopes: the lists of
// targets and agents, the counts, double kills and waves.
#include "game/config/CameraConfig.h"
#include "game/config/FeatureFlags.h"
#include "game/config/GameplayConfig.h"
#include "game/config/UiConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/core/Installers.h"
#include "game/gameplay/EnemyWavesController.h"
#include "game/gameplay/ZoomController.h"
#include "tests/game/core/LoadingFakes.h"
#include "tests/game/gameplay/AimFakes.h"
#include "tests/game/gameplay/LevelFixture.h"
#include "tests/game/units/UnitFixture.h"

namespace game {
namespace {

using test::TestAgent;

// Runs the real level installers inside an outer scope filled with fakes and configs, so the tests
// cover the bindings themselves and not a hand-made copy of them as in LevelFixture.
class RealLevelTest : public test::UnitWorldTest {
 protected:
  void InstallOuter() override {
    UnitWorldTest::InstallOuter();
    // In game seconds; the double-kill test picks its gaps on both sides of this value.
    gameplay.DoubleKillInterval = 1.f;
    balance.HeroHP = 100;
    // Before zoom.Initialize() below, as the zoom controller works on this time controller.
    time.Initialize();
    outer.BindInstance(flags);
    outer.BindInstance(weapons);
    outer.BindInstance(gameplay);
    outer.BindInstance(balance);
    outer.BindInstance(profile);
    outer.BindInstance<IGcUpgrades>(upgrades);
    outer.BindInstance<IUiNavigator>(navigator);
    outer.BindInstance<ITimeController>(time);
    outer.BindInstance(gameEvents);
    // What the level's aiming, zoom and breath rows reach for outside the level.
    zoom.Initialize();
    outer.BindInstance(cameraConfig);
    outer.BindInstance(uiConfig);
    outer.BindInstance<IRemoteConfig>(remote);
    outer.BindInstance<IInput>(input);
    outer.BindInstance<IZoomController>(zoom);
  }
  void InstallLevel() override {
    level.Install(levelInstaller);
    level.Install(uiInstaller);
  }
  void TearDown() override {
    UnitWorldTest::TearDown();
    // The reverse of the setup: the zoom holds a pointer to time, so it is disposed first.
    zoom.Dispose();
    time.Dispose();
  }
  // The installers create this object, so it can be had only once the level is installed; tests
  // call it and Events() after StartLevel.
  LevelState& State() { return *level.Resolve<LevelState>(); }
  LevelEvents& Events() { return *level.Resolve<LevelEvents>(); }

  FeatureFlags flags;
  WeaponsConfig weapons;
  GameplayConfig gameplay;
  BalanceConfig balance;
  GameProfile profile;
  test::FakeUpgrades upgrades;
  test::FakeNavigator navigator;
  TimeConfig timeConfig;
  TimeController time{timeConfig};
  GameEvents gameEvents;
  CameraConfig cameraConfig;
  UiConfig uiConfig;
  test::FakeRemoteConfig remote;
  test::FakeInput input;
  // Takes addresses of members, which must therefore be declared above it.
  ZoomController zoom{&time, &navigator, cameraConfig};
  LevelContextInstaller levelInstaller;
  LevelContextUiInstaller uiInstaller;
};

TEST_F(RealLevelTest, CountsFollowTheTargetsWhileEveryAgentsHeadshotsCount) {
  TestAgent* a = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f));
  TestAgent* b = AddSoldier(eng::Vec3(-10.f, 0.f, -8.f));
  // The flag leaves this soldier out of the targets but not out of the agents, which is the
  // difference this test is about.
  TestAgent* extra = AddSoldier(eng::Vec3(10.f, 0.f, -8.f), true);
  StartLevel();
  EXPECT_EQ(level.ResolveAll<IUnitFacade>().size(), 2u);
  EXPECT_EQ(level.ResolveAll<IAgentFacade>().size(), 3u) << "agents are listed whether counted or not";
  EXPECT_EQ(State().EnemiesCount, 2);
  // Headshots are gathered over all agents, so the uncounted soldier adds one as well: 1 + 1 = 2.
  extra->State().OnHeadshot.Execute();
  a->State().OnHeadshot.Execute();
  EXPECT_EQ(State().HeadshotsCount, 2);
  extra->Health().Die();
  EXPECT_EQ(State().EnemiesCount, 2);
  a->Health().Die();
  EXPECT_EQ(State().EnemiesCount, 1);
  // With one target left, a shot is final when its damage covers the remaining health. Here that
  // is 20, so 20 passes and 19 does not.
  EXPECT_TRUE(b->IsFinalShotOnLevel(20)) << "the last target";
  EXPECT_FALSE(b->IsFinalShotOnLevel(19));
  // Not a target, so no amount of damage makes the shot final.
  EXPECT_FALSE(extra->IsFinalShotOnLevel(100));
  b->TakeDamage(eng::RaycastHit{}, 20);
  EXPECT_EQ(State().EnemiesCount, 0);
  EXPECT_EQ(State().State.Value(), ELevelState::Win);
  ASSERT_TRUE(world.StepUntil([&] { return navigator.State().Value() == EUiState::Win; }, 200));
}

TEST_F(RealLevelTest, TwoQuickKillsTellTheSecondVictimOncePerStreak) {
  std::vector<TestAgent*> soldiers;
  for (int i = 0; i < 5; ++i) soldiers.push_back(AddSoldier(eng::Vec3(-15.f + 3.f * i, 0.f, 8.f)));
  StartLevel();
  std::vector<int> told(soldiers.size(), 0);
  std::vector<eng::DisposablePtr> subs;
  // The index is captured by value, because the loop variable is gone by the time a command fires.
  for (size_t i = 0; i < soldiers.size(); ++i)
    subs.push_back(soldiers[i]->State().OnDoubleKill.Subscribe([&told, i](const eng::Unit&) { ++told[i]; }));
  soldiers[0]->Health().Die();
  // Six steps make 0.1 s, so one step is 1/60 s; the gaps below follow from that.
  world.Step(6);
  soldiers[1]->Health().Die();  // 0.1 s later: a double kill
  world.Step(6);
  soldiers[2]->Health().Die();  // the same streak: not again
  // 90 steps are 1.5 s, longer than the interval of 1 s, so the streak ends and the next kill
  // starts a new one untold.
  world.Step(90);
  soldiers[3]->Health().Die();  // 1.5 s later: slow
  world.Step(30);
  soldiers[4]->Health().Die();  // 0.5 s later: a new double kill
  // One entry per soldier: the second is told in the first streak, and the fifth, 0.5 s after the
  // fourth, in the new one.
  const std::vector<int> expected{0, 1, 0, 0, 1};
  EXPECT_EQ(told, expected);
  for (auto& s : subs) s->Dispose();
}

class WavesTest : public RealLevelTest {
 protected:
  // byObject: each soldier named the way a scene file names him, by his object (whose
  // first component is his scope, not his facade).
  EnemyWavesController* AddWaves(const std::vector<std::vector<TestAgent*>>& waves, float delay, bool byObject = false) {
    std::vector<EnemyWaveData> data;
    for (const auto& wave : waves) {
      EnemyWaveData w;
      w.Delay = delay;
      for (TestAgent* t : wave) {
        // A component other than the facade is handed over, so the controller has to find the
        // soldier through the object it belongs to.
        if (byObject) w.Enemies.emplace_back(t->GetGameObject()->GetComponentAt(0));
        else w.Enemies.emplace_back(t);
      }
      data.push_back(std::move(w));
    }
    // Both tests call this before StartLevel, so the controller is already in the scene when the
    // level starts.
    auto* controller = world.Create("Waves")->AddComponent<EnemyWavesController>();
    controller->SetWaves(std::move(data));
    return controller;
  }
};

TEST_F(WavesTest, ARestartIntoTheMenuReleasesEachWaveOnceAfterItsDelay) {
  TestAgent* first = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f));
  TestAgent* second = AddSoldier(eng::Vec3(-10.f, 0.f, -8.f));
  // Guards the premise of byObject: if the first component were the facade, the lookup through the
  // object would go untested.
  ASSERT_EQ(dynamic_cast<IBanditFacade*>(first->GetGameObject()->GetComponentAt(0)), nullptr);
  AddWaves({{first}, {second}}, 0.5f, true);
  int spawned = 0;
  // Set before StartLevel, as the mode must be in place when the level opens.
  gameEvents.OpenMapMode = EOpenMapMode::ForceOpenMenu;  // the fail screen's restart
  int menus = 0;
  // Subscribed before StartLevel so that announcements made during the start are counted;
  // gameEvents belongs to the fixture, whereas Events() exists only afterwards.
  auto count = gameEvents.LevelMenuLoaded.Subscribe([&](const eng::Unit&) { ++menus; });
  StartLevel();
  auto fws = Events().FirstWaveSpawned.Subscribe([&](const eng::Unit&) { ++spawned; });
  const double start = eng::Time::TimeSinceStart();
  ASSERT_TRUE(world.StepUntil([&] { return !first->IsPassive(); }, 120));
  EXPECT_EQ(menus, 2) << "the menu is announced twice on a restart";
  EXPECT_NEAR(eng::Time::TimeSinceStart() - start, 0.5, 3 * world.Dt());
  EXPECT_EQ(spawned, 1);
  // Two seconds against a delay of 0.5 s: if the second wave is still passive, it is the living
  // first wave that holds it, not the clock.
  world.Step(120);
  EXPECT_TRUE(second->IsPassive()) << "waits for the first wave to die";
  first->Health().Die();
  ASSERT_TRUE(world.StepUntil([&] { return !second->IsPassive(); }, 120));
  // Leaves time for a wrong second release to show up. Two menu announcements must still give one
  // AggressiveCalls per soldier.
  world.Step(120);
  EXPECT_EQ(first->AggressiveCalls, 1);
  EXPECT_EQ(second->AggressiveCalls, 1);
  // Still one, as the release of the second wave does not raise FirstWaveSpawned.
  EXPECT_EQ(spawned, 1);
  for (auto& s : {count, fws}) s->Dispose();
}

TEST_F(WavesTest, ADeadWaveIsPassedAtOnceAndNoWavesReleaseNothing) {
  TestAgent* dead = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f));
  TestAgent* next = AddSoldier(eng::Vec3(-10.f, 0.f, -8.f));
  auto* waves = AddWaves({{dead}, {next}}, 0.f);
  StartLevel();
  // Killed before the waves begin, so no death will arrive later to move the controller on; it has
  // to notice that the wave is already dead.
  dead->Health().Die();
  // Announced by hand, since this is the signal that sets the waves going.
  gameEvents.LevelMenuLoaded.Execute();
  world.Step(3);
  EXPECT_FALSE(next->IsPassive()) << "the next wave's delay starts at once";
  // Without waves nothing is released nor announced.
  waves->SetWaves({});
  int spawned = 0;
  // Subscribed after the earlier release, so the counter sees just what the call below does.
  auto sub = Events().FirstWaveSpawned.Subscribe([&](const eng::Unit&) { ++spawned; });
  // Index 0 is already past the end of an empty list; the call must return without announcing a
  // first wave.
  waves->ReleaseWave(0);
  EXPECT_EQ(spawned, 0);
  sub->Dispose();
}

}  // namespace
}  // namespace game
