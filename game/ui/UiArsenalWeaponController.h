// UiArsenalWeaponController: one rifle of the arsenal's list, in the item's own scope with
// its rifle: the click selects it, and the item shows whether it is owned, selected and
// in hand. UiArsenalWeaponInstaller fills that scope.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Installer.h"
#include "engine/di/Roles.h"
#include "game/config/EWeapon.h"

namespace game {

class IUiArsenalWeaponView;
class IGcUpgrades;
class GameEvents;
struct GameProfile;
struct WeaponsConfig;

class UiArsenalWeaponController final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  void Refresh();

  eng::CompositeDisposable _lifetimeDisposables;
  IUiArsenalWeaponView* _weaponView = nullptr;
  GameEvents* _gameEvents = nullptr;
  EWeapon _weaponType = EWeapon::None;
  GameProfile* _gameProfile = nullptr;
  const WeaponsConfig* _weaponsConfig = nullptr;
  IGcUpgrades* _gcUpgrades = nullptr;
};

class UiArsenalWeaponInstaller : public eng::Component, public eng::IInstaller {
 public:
  EWeapon WeaponType = EWeapon::None;
  void InstallBindings(eng::Container& scope) override;
  void Describe(eng::Fields& f) override;
};

}  // namespace game
