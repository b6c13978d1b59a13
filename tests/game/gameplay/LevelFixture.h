// A level in miniature: the level's own services over fakes of the HUD, the navigator
// and the rifle, with a real time controller, and units with real health.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "game/config/BalanceConfig.h"
#include "game/config/LevelHealthConfig.h"
#include "game/core/GameEvents.h"
#include "game/economy/IGcUpgrades.h"
#include "game/economy/IGcWeapon.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/gameplay/TimeController.h"
#include "game/profile/GameProfile.h"
#include "game/ui/IUiGameplayController.h"
#include "game/ui/UiNavigator.h"
#include "game/units/IUnitFacade.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitSettings.h"
#include "tests/support/TestWorld.h"

namespace game::test {

// Stands in for the UI: SetState takes effect at once, and ShowHide only logs its calls, in order,
// for tests to compare.
class FakeNavigator final : public IUiNavigator {
 public:
  const eng::IReadOnlyReactiveProperty<EUiState>& State() const override { return _state; }
  eng::ReactiveProperty<float>& FOV_t() override { return _fov; }
  void SetState(EUiState state) override { _state.SetValue(state); }
  void ShowHide(EUiElem elem, bool show) override { Shown.push_back({elem, show}); }
  std::vector<std::pair<EUiElem, bool>> Shown;

 private:
  // Starts in Gameplay, so a test waiting for Win, Fail or Menu cannot be satisfied before
  // something sets that state.
  eng::ReactiveProperty<EUiState> _state{EUiState::Gameplay};
  eng::ReactiveProperty<float> _fov{0.f};
};

class FakeUiGameplay final : public IUiGameplayController {
 public:
  void ResetZoomSlider() override { Resets.push_back(eng::Time::TimeSinceStart()); }
  // Storing times instead of a counter lets a test check both how often and when the zoom was
  // reset.
  std::vector<double> Resets;  // game-clock times of each reset
};

// Ammo, MaxZoom and Stability may be changed at any time and show up in the next getter call; no
// event goes out, so the test must raise whatever makes the reader look again.
class FakeWeapon final : public IGcWeapon {
 public:
  int Ammo = 5;
  float MaxZoom = 1.f;    // magnification
  float Stability = 1.f;
  bool CanShot() const override { return true; }
  // Fixed, and independent of the profile's CurrentWeapon.
  EWeapon CurrentWeapon() const override { return EWeapon::CxAuto; }
  const HeroWeaponConfig* WeaponConfig() const override { return nullptr; }
  float GetRecoilAngle() const override { return 0.f; }
  bool IsLateUpdateShots() const override { return false; }
  void SetFireBlock(bool) override {}
  int GetAmmo() const override { return Ammo; }
  int GetDamage() const override { return 10; }
  float GetFireRate() const override { return 60.f; }
  float GetReloadTime() const override { return 1.f; }
  float GetMaxZoom() const override { return MaxZoom; }
  float GetRange() const override { return 100.f; }
  float GetStability() const override { return Stability; }
};

// Just the three commands are live. Buying fails and the queries answer false or 0, so a test
// simulates an upgrade by executing OnUpgraded() itself.
class FakeUpgrades final : public IGcUpgrades {
 public:
  eng::ReactiveCommand<WeaponPurchase>& OnBought() override { return _bought; }
  eng::ReactiveCommand<WeaponPurchase>& OnUpgraded() override { return _upgraded; }
  eng::ReactiveCommand<WeaponPurchase>& OnProposedUpgraded() override { return _proposed; }
  bool Buy(EWeapon, EPart) override { return false; }
  bool Buy(EWeapon) override { return false; }
  bool IsAllUpgradesMax(EWeapon) const override { return false; }
  bool HasUpgrade(EWeapon, EPart, EUpgrade) const override { return false; }
  bool IsInverse(EUpgrade) const override { return false; }
  int GetUpgradeOrder(EWeapon, EPart, EUpgrade) const override { return 0; }
  float GetCurValue(EWeapon, EUpgrade) const override { return 0.f; }
  float GetNextValue(EWeapon, EPart, EUpgrade) const override { return 0.f; }
  float GetMaxValue(EWeapon, EUpgrade) const override { return 0.f; }
  float GetMinValue(EWeapon, EUpgrade) const override { return 0.f; }
  bool IsMaxValue(EWeapon, EUpgrade) const override { return false; }
  int GetDamage(EWeapon) const override { return 0; }
  bool IsMaxLevel(EWeapon, EPart) const override { return false; }
  int GetNextPrice(EWeapon, EPart) const override { return 0; }
  int GetPrice(EWeapon) const override { return 0; }
  bool IsEnoughMoneyToUpgrade(EWeapon, EPart) const override { return false; }
  bool IsEnoughMoneyToBuyWeapon(EWeapon) const override { return false; }
  int GetCurLevel(EWeapon, EPart) const override { return 0; }
  int GetNextLevel(EWeapon, EPart) const override { return 0; }
  int GetMaxLevel(EWeapon, EPart) const override { return 0; }

 private:
  eng::ReactiveCommand<WeaponPurchase> _bought, _upgraded, _proposed;
};

// A target with real health; its damage rule is plain subtraction.
struct FakeUnit : eng::Component, IUnitFacade {
  bool dontCount = false;
  // Mutable because Health() is const in the interface yet hands out a reference through which
  // callers change the unit.
  mutable UnitHealth health;
  UnitSettings settings;
  bool IsActive() const override { return true; }
  int MissionGoalIndex() const override { return 0; }
  bool DontCountMe() const override { return dontCount; }
  UnitHealth& Health() const override { return health; }
  void TakeDamage(const eng::RaycastHit&, int damage) override { health.TakeDamage(damage); }
};

// The scope works on the fixture's own members, so a test can change the fakes and read levelState
// directly without resolving anything.
class LevelFixture : public eng::test::WorldTest {
 protected:
  // Units first (AddUnit), then StartLevel.
  FakeUnit* AddUnit(int hp = 10, bool dontCount = false) {
    auto* u = world.Create("Unit")->AddComponent<FakeUnit>();
    // Must be set before StartLevel, which reads it when picking the targets.
    u->dontCount = dontCount;
    u->settings.OverrideHealth = true;
    u->settings.Health = hp;
    // The health gets the same levelEvents that StartLevel binds, which joins a unit's death to
    // the level. Set comes before Initialize, so that the settings and the facade are in place by
    // then.
    u->health.Set(&levelEvents, &u->settings, &healthConfig, u, nullptr);
    u->health.Initialize();
    units.push_back(u);
    return u;
  }
  void StartLevel() {
    // Set before the time controller is initialized; the timing tests count on this half speed.
    timeConfig.ZoomedTimeScale = 0.5f;
    time.Initialize();
    balance.HeroHP = 100;
    std::vector<IUnitFacade*> targets;
    // Units marked dontCount are not bound, so the level starts without them: AddUnit() and
    // AddUnit(10, true) give one target and an EnemiesCount of 1.
    for (FakeUnit* u : units)
      if (!u->dontCount) targets.push_back(u);
    scope.SetScene(&world.GetScene());
    scope.BindInstance<ITimeController>(time);
    scope.BindInstance<IUiNavigator>(navigator);
    scope.BindInstance<IUiGameplayController>(hud);
    scope.BindInstance(gameEvents);
    scope.BindInstance(levelEvents);
    scope.BindInstance(levelState);
    scope.BindInstance<IGcWeapon>(weapon);
    scope.BindInstance<IGcUpgrades>(upgrades);
    scope.BindInstance(balance);
    scope.BindInstance(profile);
    // One binding per target under the same interface; with no units there is none, and the level
    // starts with a count of 0.
    for (IUnitFacade* t : targets) scope.BindInstance<IUnitFacade>(*t);
    // HeroState is built by the container from the values above: HeroHP gives 100 hit points, and
    // the fake rifle's Ammo a magazine of 5. AndSelf allows the Resolve by concrete type below.
    scope.Bind<HeroState>().AndSelf();
    scope.Bind<LevelController>().FromNewObject();
    // Everything has to be bound by now, since the level's objects are created from these
    // bindings.
    scope.Start();
    heroState = scope.Resolve<HeroState>();
    world.Step();  // the controller starts
  }
  void TearDown() override {
    // The scope goes first, because its objects were given the time controller.
    scope.Dispose();
    time.Dispose();
  }
  // Game time, which slows and freezes with the time controller; compare with UnscaledTime for
  // real durations.
  double Now() const { return eng::Time::TimeSinceStart(); }

  // Declared before time, whose constructor takes it.
  TimeConfig timeConfig;
  TimeController time{timeConfig};
  FakeNavigator navigator;
  FakeUiGameplay hud;
  GameEvents gameEvents;
  LevelEvents levelEvents;
  LevelState levelState;
  FakeWeapon weapon;
  FakeUpgrades upgrades;
  BalanceConfig balance;
  GameProfile profile;
  LevelHealthConfig healthConfig;
  std::vector<FakeUnit*> units;
  // Declared after the objects bound into it, so it is destroyed before them.
  eng::Container scope{"Level"};
  // Owned by the scope and null until StartLevel has run.
  HeroState* heroState = nullptr;
};

}  // namespace game::test
