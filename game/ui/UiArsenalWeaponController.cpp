/*
 * Keeps one weapon item in step with the profile and the arsenal events. Inject collects the
 * collaborators and must run before Initialize, which subscribes; Dispose ends the subscriptions.
 * Apart from the click, each subscribed source leads to Refresh, which recomputes the item from
 * current values. A click does not touch the view directly: it writes SelectedWeapon, and the
 * subscription to that value does the refresh.
 */
#include "game/ui/UiArsenalWeaponController.h"

#include "engine/core/Fields.h"
#include "engine/di/Container.h"
#include "game/config/WeaponsConfig.h"
#include "game/core/GameEvents.h"
#include "game/economy/IGcUpgrades.h"
#include "game/profile/GameProfile.h"
#include "game/ui/UiArsenalWeaponView.h"

namespace game {

void UiArsenalWeaponController::Inject(eng::Injector& in) {
  _weaponView = in.Get<IUiArsenalWeaponView>();
  // A main scope wired for a narrower purpose (tools, tests) may lack the economy or the
  // events: the item then stays as authored.
  _gameEvents = in.TryGet<GameEvents>();
  // Needs the weapon that InstallBindings puts in the scope. The controller keeps its own copy, so
  // a later change of the installer's WeaponType does not reach it.
  _weaponType = *in.Get<EWeapon>();
  _gameProfile = in.TryGet<GameProfile>();
  _weaponsConfig = in.TryGet<WeaponsConfig>();
  _gcUpgrades = in.TryGet<IGcUpgrades>();
}

void UiArsenalWeaponController::Initialize() {
  // Refresh and the handlers use these three without checks, so nothing is subscribed unless all
  // are present. The config is checked apart because only the name depends on it.
  if (!_gameEvents || !_gameProfile || !_gcUpgrades) return;
  if (_weaponsConfig) {
    const auto it = _weaponsConfig->HeroWeapons.find(_weaponType);
    if (it != _weaponsConfig->HeroWeapons.end()) _weaponView->SetName(it->second.Name);
  }
  // Forced, so that clicking the weapon already selected still notifies the subscribers.
  _lifetimeDisposables += _weaponView->OnClick().Subscribe(
      [this](const eng::Unit&) { _gameEvents->SelectedWeapon.SetValueAndForceNotify(_weaponType); });
  _lifetimeDisposables += _gameEvents->CurArsenalState.Subscribe([this](const EArsenalState&) { Refresh(); });
  _lifetimeDisposables += _gameEvents->SelectedWeapon.Subscribe([this](const EWeapon&) { Refresh(); });
  _lifetimeDisposables += _gameEvents->SelectedPart.Subscribe([this](const EPart&) { Refresh(); });
  _lifetimeDisposables += _gameProfile->CurrentWeapon.Subscribe([this](const EWeapon&) { Refresh(); });
  _lifetimeDisposables += _gcUpgrades->OnBought().Subscribe([this](const WeaponPurchase&) { Refresh(); });
}

void UiArsenalWeaponController::Refresh() {
  const auto it = _gameProfile->Weapons.find(_weaponType);
  // A weapon with no profile entry counts as not bought, except CxAuto, which is owned whatever
  // the profile holds.
  const bool bought = (it != _gameProfile->Weapons.end() && it->second.IsBought.Value()) || _weaponType == EWeapon::CxAuto;
  _weaponView->SetBought(bought);
  _weaponView->SetSelection(SelectionOf(_gameEvents->SelectedWeapon.Value() == _weaponType, _gameProfile->CurrentWeapon.Value() == _weaponType));
}

void UiArsenalWeaponInstaller::InstallBindings(eng::Container& c) {
  c.Bind<UiArsenalWeaponController>().As<eng::IInitializable, eng::IDisposable>();
  c.Bind<UiArsenalWeaponView>().FromComponent().As<IUiArsenalWeaponView>();
  c.BindInstance(WeaponType);
}

void UiArsenalWeaponInstaller::Describe(eng::Fields& f) { f.Field("_weaponType", WeaponType); }

}  // namespace game
