/*
 * Health comes from the balance config and the magazine size from the weapon service, and both are
 * published as reactive values.
 */
#include "game/gameplay/HeroState.h"

#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"
#include "game/config/BalanceConfig.h"
#include "game/economy/IGcUpgrades.h"
#include "game/economy/IGcWeapon.h"
#include "game/profile/GameProfile.h"

namespace game {

void HeroState::Inject(eng::Injector& in) {
  _gcWeapon = in.Get<IGcWeapon>();
  _gcUpgrades = in.Get<IGcUpgrades>();
  _balanceConfig = in.Get<BalanceConfig>();
  _gameProfile = in.Get<GameProfile>();
}

void HeroState::Initialize() {
  // Health is set before HpCur is watched below: it starts at 0, which would read as dead.
  InitHp();
  // Both streams are reduced to Unit so that they can be merged into one trigger.
  auto weaponChanged = _gameProfile->CurrentWeapon.AsStream() | eng::rx::Select([](const EWeapon&) { return eng::Unit{}; });
  auto upgraded = _gcUpgrades->OnUpgraded().AsStream() | eng::rx::Select([](const WeaponPurchase&) { return eng::Unit{}; });
  _lifetimeDisposables += eng::Observable::Merge(weaponChanged, upgraded).Subscribe([this](const eng::Unit&) { InitAmmo(); });
  _lifetimeDisposables += HpCur.Subscribe([this](const int& hp) { IsDead.SetValue(hp <= 0); });
}

void HeroState::InitHp() {
  HpMax.SetValue(_balanceConfig->HeroHP);
  HpCur.SetValue(_balanceConfig->HeroHP);
}

void HeroState::InitAmmo() {
  const int ammo = _gcWeapon->GetAmmo();
  // The size goes first, so a listener to BulletsCur already finds the new maximum.
  BulletsMax.SetValue(ammo);
  BulletsCur.SetValue(ammo);
}

void HeroState::Reload() { BulletsCur.SetValue(_gcWeapon->GetAmmo()); }

}  // namespace game
