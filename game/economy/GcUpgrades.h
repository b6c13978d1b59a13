// GcUpgrades: the rifles' stats from base values plus bought part levels, prices and
// purchases. One for the process; the profile holds what was bought, the weapon table
// what can be. Asks GcProposals whether a bought part was the recommended one.
#pragma once

#include "game/economy/IGcUpgrades.h"

namespace eng {
class Injector;
}

namespace game {

class IGameProfileManager;
class IGcProposals;
struct BalanceConfig;
struct HeroWeaponConfig;
struct PartLevels;
struct WeaponsConfig;

class GcUpgrades final : public IGcUpgrades {
 public:
  // Needs IGameProfileManager, WeaponsConfig, BalanceConfig, IGcProposals. The proposals
  // need this class in turn; the scope makes both before it wires either, so each gets
  // the other.
  void Inject(eng::Injector& in);

  eng::ReactiveCommand<WeaponPurchase>& OnBought() override { return _onBought; }
  eng::ReactiveCommand<WeaponPurchase>& OnUpgraded() override { return _onUpgraded; }
  eng::ReactiveCommand<WeaponPurchase>& OnProposedUpgraded() override { return _onProposedUpgraded; }
  bool Buy(EWeapon weapon, EPart part) override;
  bool Buy(EWeapon weapon) override;
  bool IsAllUpgradesMax(EWeapon weapon) const override;
  bool HasUpgrade(EWeapon weapon, EPart part, EUpgrade upgrade) const override;
  bool IsInverse(EUpgrade upgrade) const override;
  int GetUpgradeOrder(EWeapon weapon, EPart part, EUpgrade upgrade) const override;
  float GetCurValue(EWeapon weapon, EUpgrade upgrade) const override;
  float GetNextValue(EWeapon weapon, EPart part, EUpgrade upgrade) const override;
  float GetMaxValue(EWeapon weapon, EUpgrade upgrade) const override;
  float GetMinValue(EWeapon weapon, EUpgrade upgrade) const override;
  bool IsMaxValue(EWeapon weapon, EUpgrade upgrade) const override;
  int GetDamage(EWeapon weapon) const override;
  bool IsMaxLevel(EWeapon weapon, EPart part) const override;
  int GetNextPrice(EWeapon weapon, EPart part) const override;
  int GetPrice(EWeapon weapon) const override;
  bool IsEnoughMoneyToUpgrade(EWeapon weapon, EPart part) const override;
  bool IsEnoughMoneyToBuyWeapon(EWeapon weapon) const override;
  int GetCurLevel(EWeapon weapon, EPart part) const override;
  int GetNextLevel(EWeapon weapon, EPart part) const override;
  int GetMaxLevel(EWeapon weapon, EPart part) const override;

 private:
  enum class LevelRule { Current, NextOfOne, Max, Zero };
  const HeroWeaponConfig* Config(EWeapon weapon) const;
  const PartLevels* Part(EWeapon weapon, EPart part) const;
  float Value(EWeapon weapon, EUpgrade upgrade, LevelRule rule, EPart nextPart = EPart::None) const;

  IGameProfileManager* _gameProfileManager = nullptr;
  const WeaponsConfig* _weaponsConfig = nullptr;
  const BalanceConfig* _balanceConfig = nullptr;
  IGcProposals* _gcProposals = nullptr;
  eng::ReactiveCommand<WeaponPurchase> _onBought;
  eng::ReactiveCommand<WeaponPurchase> _onUpgraded;
  eng::ReactiveCommand<WeaponPurchase> _onProposedUpgraded;
};

}  // namespace game
