// IGcUpgrades: prices, levels and stat values of the rifles, and their purchases.
// Implemented by GcUpgrades (one for the process).
#pragma once

#include "engine/rx/ReactiveCommand.h"
#include "game/config/EPart.h"
#include "game/config/EUpgrade.h"
#include "game/config/EWeapon.h"

namespace game {

// What a purchase bought: a part's next level, or (Part None) the rifle itself.
struct WeaponPurchase {
  EWeapon Weapon = EWeapon::None;
  EPart Part = EPart::None;
};

class IGcUpgrades {
 public:
  virtual ~IGcUpgrades() = default;
  // Every purchase; then, for a part, OnUpgraded; then, for the proposed part, OnProposedUpgraded.
  virtual eng::ReactiveCommand<WeaponPurchase>& OnBought() = 0;
  virtual eng::ReactiveCommand<WeaponPurchase>& OnUpgraded() = 0;
  virtual eng::ReactiveCommand<WeaponPurchase>& OnProposedUpgraded() = 0;
  // Buys the part's next level and saves. Does nothing (false) at the maximum level or
  // when the money does not cover the price.
  virtual bool Buy(EWeapon weapon, EPart part) = 0;
  // Buys the rifle (saved with the next save). Does nothing (false) when it is owned
  // already or the money does not cover the price.
  virtual bool Buy(EWeapon weapon) = 0;
  virtual bool IsAllUpgradesMax(EWeapon weapon) const = 0;
  virtual bool HasUpgrade(EWeapon weapon, EPart part, EUpgrade upgrade) const = 0;
  virtual bool IsInverse(EUpgrade upgrade) const = 0;  // less is better
  virtual int GetUpgradeOrder(EWeapon weapon, EPart part, EUpgrade upgrade) const = 0;
  virtual float GetCurValue(EWeapon weapon, EUpgrade upgrade) const = 0;
  virtual float GetNextValue(EWeapon weapon, EPart part, EUpgrade upgrade) const = 0;
  virtual float GetMaxValue(EWeapon weapon, EUpgrade upgrade) const = 0;
  virtual float GetMinValue(EWeapon weapon, EUpgrade upgrade) const = 0;
  virtual bool IsMaxValue(EWeapon weapon, EUpgrade upgrade) const = 0;
  virtual int GetDamage(EWeapon weapon) const = 0;
  virtual bool IsMaxLevel(EWeapon weapon, EPart part) const = 0;
  // At the maximum level: the price of the last level (screens ask IsMaxLevel first).
  virtual int GetNextPrice(EWeapon weapon, EPart part) const = 0;
  virtual int GetPrice(EWeapon weapon) const = 0;
  virtual bool IsEnoughMoneyToUpgrade(EWeapon weapon, EPart part) const = 0;
  virtual bool IsEnoughMoneyToBuyWeapon(EWeapon weapon) const = 0;
  virtual int GetCurLevel(EWeapon weapon, EPart part) const = 0;
  virtual int GetNextLevel(EWeapon weapon, EPart part) const = 0;
  virtual int GetMaxLevel(EWeapon weapon, EPart part) const = 0;
};

// Nearest integer, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
int RoundHalfToEven(float value);

}  // namespace game
