// The arsenal's tests: two rifles on the real economy (GcUpgrades, GcProposals), the real
// navigator and game events, and fakes that record what the screen was told.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "game/config/WeaponsConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameEvents.h"
#include "game/economy/GcProposals.h"
#include "game/economy/GcUpgrades.h"
#include "game/ui/IUiArsenalView.h"
#include "game/ui/IUiRenderActivator.h"
#include "game/ui/IWeakWeaponPopupController.h"
#include "game/ui/UiArsenalController.h"
#include "game/ui/UiNavigator.h"
#include "tests/game/economy/EconomyFakes.h"

namespace game::test {

// Each setter keeps the last value it was given, so a test reads the screen as plain fields. The
// commands on the first line stand for the buttons, and a test fires them to act as the player.
struct FakeArsenalView : IUiArsenalView {
  eng::ReactiveCommand<> GoUpgrade, Upgrade, Equip, Buy, Back, Start;
  bool Weapons = false, NotEnough = false, Bought = false, CanEquip = false, CanUpgrade = false, Play = false;
  bool PlayGlow = false, BuyGlow = false;
  EArsenalState Panel = EArsenalState::None;
  std::string BuyPrice, UpgradePrice, Name;
  int NoMoneyHints = 0, UpgradedHints = 0;
  std::vector<bool> Swipes;  // true: left
  const eng::IObservable<eng::Unit>& OnGoUpgrade() const override { return GoUpgrade; }
  const eng::IObservable<eng::Unit>& OnUpgrade() const override { return Upgrade; }
  const eng::IObservable<eng::Unit>& OnEquip() const override { return Equip; }
  const eng::IObservable<eng::Unit>& OnBuy() const override { return Buy; }
  const eng::IObservable<eng::Unit>& OnBack() const override { return Back; }
  const eng::IObservable<eng::Unit>& OnStart() const override { return Start; }
  void SetContent(bool isWeapons) override { Weapons = isWeapons; }
  void SetArsenalState(EArsenalState s) override { Panel = s; }
  void SetBuyPrice(int p) override { BuyPrice = std::to_string(p); }
  void SetUpgradePrice(int p) override { UpgradePrice = std::to_string(p); }
  // Shares UpgradePrice with the overload above, so the field holds whichever came last: digits
  // for a price, or the text as given.
  void SetUpgradePrice(const std::string& t) override { UpgradePrice = t; }
  void SetNotEnoughMoney(bool b) override { NotEnough = b; }
  void SetWeaponBought(bool b) override { Bought = b; }
  void SetWeaponName(const std::string& n) override { Name = n; }
  void SetEquipInteract(bool b) override { CanEquip = b; }
  void SetUpgradeInteract(bool b) override { CanUpgrade = b; }
  void PlayNoMoney() override { ++NoMoneyHints; }
  void PlayUpgraded() override { ++UpgradedHints; }
  void SetPlayButtonGlow(bool b) override { PlayGlow = b; }
  void SetBuyButtonGlow(bool b) override { BuyGlow = b; }
  void SwipePartContent(bool isLeft) override { Swipes.push_back(isLeft); }
  void SwitchEquipPlayButtons(bool isPlay) override { Play = isPlay; }
};

// Remembers which rifle is on display and counts the rotator's resets. DeactivateAll puts Shown
// back to None, so None means that no rifle is displayed. Unlocks and rotation speed are not
// recorded.
struct FakeShowcase : IUiRenderActivator {
  EWeapon Shown = EWeapon::None;
  int Resets = 0;
  eng::Vec3 NearPos() const override { return eng::Vec3(0.f, -1000.f, -0.6f); }
  void SetActiveWeapon(EWeapon w) override { Shown = w; }
  void SetActiveUnlock(int) override {}
  void DeactivateAll() override { Shown = EWeapon::None; }
  void SetRotationSpeed(float) override {}
  void ResetRotator() override { ++Resets; }
};

// Open() leaves the flag true; closing is up to the test, which can set Opened to false itself.
struct FakePopup : IWeakWeaponPopupController {
  eng::ReactiveProperty<bool> Opened{false};
  const eng::IReadOnlyReactiveProperty<bool>& IsOpened() const override { return Opened; }
  void Open() override { Opened.SetValue(true); }
};

// Leaving the arsenal is the one call recorded; the rewards are a plain 0.
struct CountingGameController : IGameController {
  int Exits = 0;
  int GetLevelReward() const override { return 0; }
  int GetHeadshotsBonus() const override { return 0; }
  void WinSreen_OnNext() override {}
  void UpgradesScreen_OnExit() override {}
  void Arsenal_OnExit() override { ++Exits; }
};

// A panel shown by identifier (the new-gun window).
struct FakeElem : IUiElem {
  EUiElem Elem;
  int Shown = 0;
  explicit FakeElem(EUiElem e) : Elem(e) {}
  EUiElem Id() const override { return Elem; }
  // A hide adds 0, so Shown is a tally of the times it was shown and not its present state.
  void ShowHide(bool show) override { Shown += show ? 1 : 0; }
};

// Builds one upgrade step. A stat left out is 0, so Level(80, 12, 5) costs 80 and gives damage 12
// and range 5 with no zoom.
inline PartLevel Level(int price, float damage, float range = 0.f, float zoom = 0.f) {
  PartLevel l;
  l.Price = price;
  l.Damage = damage;
  l.Range = range;
  l.MaxScopeScale = zoom;
  return l;
}

// CxAuto (free, damage 100: barrel +10 then +15, cartridges +12 damage and +5 range, scope
// +2 zoom) and the Skyler S2 (1 500).
class ArsenalFixture {
 public:
  // Fills the config tables first and starts the scope after, so the economy services are resolved
  // over complete data. log, profiles and levels have to stay declared above scenes, which is
  // constructed from them.
  ArsenalFixture() : scenes(log, profiles, levels), newGun(EUiElem::NewGunWindow) {
    for (const EWeapon w : {EWeapon::CxAuto, EWeapon::SkylerS2}) {
      HeroWeaponConfig rifle;
      rifle.Name = w == EWeapon::CxAuto ? "CX Auto" : "Skyler S2";
      // Each upgradable stat gets 10 first, so none is missing; the three lines after it give
      // damage, reload and zoom their own values.
      for (const EUpgrade u : kAllUpgrades) rifle.InitParams[u] = 10.f;
      rifle.InitParams[EUpgrade::Damage] = 100.f;
      rifle.InitParams[EUpgrade::Reload] = 2.5f;
      rifle.InitParams[EUpgrade::Zoom] = 4.f;
      // The first list names the stats a part improves, the second holds its steps in order. A
      // step fills just the fields of the named stats.
      rifle.PartUpgrades[EPart::Barrel] = {{EUpgrade::Damage}, {Level(100, 10), Level(12345, 15)}};
      rifle.PartUpgrades[EPart::Cartridges] = {{EUpgrade::Damage, EUpgrade::Range}, {Level(80, 12, 5)}};
      rifle.PartUpgrades[EPart::Scope] = {{EUpgrade::Zoom}, {Level(50, 0, 0, 2)}};
      weapons.HeroWeapons[w] = rifle;
    }
    balance.WeaponsPrice[EWeapon::CxAuto] = 0;
    balance.WeaponsPrice[EWeapon::SkylerS2] = 1500;
    balance.IsInverse[EUpgrade::Reload] = true;
    levels = MakeLevels(2);
    scope.Install([this](eng::Container& c) {
      c.BindInstance<IGameProfileManager>(profiles);
      c.BindInstance<IScenesManager>(scenes);
      c.BindInstance(weapons);
      c.BindInstance(balance);
      c.BindInstance(levels);
      c.BindInstance(events);
      c.BindInstance(Profile());
      c.BindInstance<IUiNavigator>(nav);
      c.Bind<GcUpgrades>().As<IGcUpgrades>();
      c.Bind<GcProposals>().As<IGcProposals>();
    });
    scope.Start();
    // Borrowed pointers: the container made both services, so use them no longer than scope lives.
    upgrades = scope.Resolve<IGcUpgrades>();
    proposals = scope.Resolve<IGcProposals>();
    nav.SetElems({&newGun});
  }
  GameProfile& Profile() { return profiles.Profile(); }
  // Marks the rifle as bought directly in the profile, past the purchase and its price.
  void Own(EWeapon w) { Profile().Weapons[w].IsBought.SetValue(true); }
  // The mission asks for this much of each stat.
  void Require(std::vector<LevelRequirementsData> r) { levels.Levels[0].Requirements = std::move(r); }

  // The level's arsenal controller, as a level scope makes it.
  UiArsenalController& MakeController() {
    eng::Container& level = scope.CreateChild("Level");
    level.BindInstance<IUiArsenalView>(view);
    level.BindInstance<IUiRenderActivator>(showcase);
    level.BindInstance<IWeakWeaponPopupController>(popup);
    level.BindInstance<IGameController>(game);
    level.Start();
    // Made outside the container, so it is injected by hand, and Initialize has to wait for that.
    // A second call replaces the controller held here, so a reference from the first one is no
    // longer valid.
    controller = std::make_unique<UiArsenalController>();
    level.Inject(*controller);
    controller->Initialize();
    return *controller;
  }
  // The map's two ways in.
  void OpenFromMap(bool play) {
    // Set before the state changes, so whoever reacts to entering the arsenal already finds the
    // right flag.
    events.IsArsenalPlayState = play;
    nav.SetState(EUiState::Arsenal);
  }

  CallLog log;
  FakeProfileManager profiles;
  WeaponsConfig weapons;
  BalanceConfig balance;
  LevelsConfig levels;
  FakeScenesManager scenes;
  GameEvents events;
  UiNavigator nav;
  FakeElem newGun;
  FakeArsenalView view;
  FakeShowcase showcase;
  FakePopup popup;
  CountingGameController game;
  // Declared after the objects it was given and before the controller, so on destruction the
  // controller goes first, then the scope, then the bound objects.
  eng::Container scope{"project"};
  IGcUpgrades* upgrades = nullptr;
  IGcProposals* proposals = nullptr;
  std::unique_ptr<UiArsenalController> controller;
};

}  // namespace game::test
