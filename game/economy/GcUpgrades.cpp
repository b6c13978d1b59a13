/*
 * Turns the part levels stored in the profile into stats and prices, and raises those levels when
 * the player pays. No totals are kept: a stat is summed on request from the weapon table and the
 * profile, so a purchase shows in the next answer. The stat getters share one summing method and
 * differ only in the level they assume for a part. Inject must run first, since the lookups use
 * its pointers unchecked.
 */
#include "game/economy/GcUpgrades.h"

#include <cmath>

#include "engine/di/Injector.h"
#include "game/config/BalanceConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/economy/IGcProposals.h"
#include "game/profile/GameProfile.h"
#include "game/profile/IGameProfileManager.h"

namespace game {

int RoundHalfToEven(float value) {
  const double v = value;
  const double floor = std::floor(v);
  const double diff = v - floor;
  if (diff < 0.5) return static_cast<int>(floor);
  if (diff > 0.5) return static_cast<int>(floor + 1.0);
  return std::fmod(floor, 2.0) == 0.0 ? static_cast<int>(floor) : static_cast<int>(floor + 1.0);
}

void GcUpgrades::Inject(eng::Injector& in) {
  _gameProfileManager = in.Get<IGameProfileManager>();
  _weaponsConfig = in.Get<WeaponsConfig>();
  _balanceConfig = in.Get<BalanceConfig>();
  _gcProposals = in.Get<IGcProposals>();
}

const HeroWeaponConfig* GcUpgrades::Config(EWeapon weapon) const {
  const auto it = _weaponsConfig->HeroWeapons.find(weapon);
  return it == _weaponsConfig->HeroWeapons.end() ? nullptr : &it->second;
}

// Null when either the rifle or the part is absent from the table. The pointer leads into the
// table itself, so it must not outlive the table's entry.
const PartLevels* GcUpgrades::Part(EWeapon weapon, EPart part) const {
  const HeroWeaponConfig* config = Config(weapon);
  if (!config) return nullptr;
  const auto it = config->PartUpgrades.find(part);
  return it == config->PartUpgrades.end() ? nullptr : &it->second;
}

// Base value plus what every configured part adds at the level the rule picks. With base 10 and
// two parts whose totals are 4 and 3 now, Current gives 17; if the first part's next level totals
// 6, NextOfOne for it gives 19. A stat without a base value starts from 0.
float GcUpgrades::Value(EWeapon weapon, EUpgrade upgrade, LevelRule rule, EPart nextPart) const {
  const HeroWeaponConfig* config = Config(weapon);
  if (!config) return 0.f;
  const auto base = config->InitParams.find(upgrade);
  float value = base == config->InitParams.end() ? 0.f : base->second;
  for (const auto& [part, levels] : config->PartUpgrades) {
    int level = 0;
    switch (rule) {
      case LevelRule::Current: level = GetCurLevel(weapon, part); break;
      // Only the asked part moves up. At its maximum GetNextLevel returns the current level, so
      // the next value then equals the current one.
      case LevelRule::NextOfOne: level = part == nextPart ? GetNextLevel(weapon, part) : GetCurLevel(weapon, part); break;
      case LevelRule::Max: level = levels.MaxLevel(); break;
      case LevelRule::Zero: level = 0; break;
    }
    value += levels.GetTotal(upgrade, level);
  }
  return value;
}

bool GcUpgrades::Buy(EWeapon weapon, EPart part) {
  if (!Part(weapon, part) || IsMaxLevel(weapon, part) || !IsEnoughMoneyToUpgrade(weapon, part)) return false;
  // Price and recommendation are both read before the profile changes: once the level is raised,
  // GetNextPrice would give the price of the level after, and the proposal would be judged on the
  // improved rifle.
  const int price = GetNextPrice(weapon, part);
  const bool proposed = _gcProposals->IsProposedPart(weapon, part);
  GameProfile& profile = _gameProfileManager->Profile();
  profile.Money.SetValue(profile.Money.Value() - price);
  // Adds the weapon and part records on the first purchase, which is why the readers treat a
  // missing record as level 0.
  auto& stored = profile.Weapons[weapon].Upgrades[part];
  stored.SetValue(stored.Value() + 1);
  const WeaponPurchase bought{weapon, part};
  _onBought.Execute(bought);
  _onUpgraded.Execute(bought);
  if (proposed) _onProposedUpgraded.Execute(bought);
  _gameProfileManager->Save();
  return true;
}

bool GcUpgrades::Buy(EWeapon weapon) {
  GameProfile& profile = _gameProfileManager->Profile();
  const auto owned = profile.Weapons.find(weapon);
  // A weapon record alone does not prove ownership, because buying a part also creates one; the
  // IsBought flag decides.
  if (owned != profile.Weapons.end() && owned->second.IsBought.Value()) return false;
  if (!IsEnoughMoneyToBuyWeapon(weapon)) return false;
  profile.Money.SetValue(profile.Money.Value() - GetPrice(weapon));
  profile.Weapons[weapon].IsBought.SetValue(true);
  _onBought.Execute(WeaponPurchase{weapon, EPart::None});
  return true;
}

bool GcUpgrades::IsAllUpgradesMax(EWeapon weapon) const {
  // Goes through all parts, not just those this rifle has. A part the table lacks has current and
  // maximum level 0 unless a level is stored, and so counts as finished.
  for (const EPart part : kAllParts)
    if (!IsMaxLevel(weapon, part)) return false;
  return true;
}

bool GcUpgrades::HasUpgrade(EWeapon weapon, EPart part, EUpgrade upgrade) const {
  const PartLevels* levels = Part(weapon, part);
  return levels && levels->Improves(upgrade);
}

bool GcUpgrades::IsInverse(EUpgrade upgrade) const {
  const auto it = _balanceConfig->IsInverse.find(upgrade);
  return it != _balanceConfig->IsInverse.end() && it->second;
}

// Position of the stat in the part's own list. 0 means either first or not found, so HasUpgrade is
// needed to tell the two apart.
int GcUpgrades::GetUpgradeOrder(EWeapon weapon, EPart part, EUpgrade upgrade) const {
  const PartLevels* levels = Part(weapon, part);
  if (!levels) return 0;
  for (size_t i = 0; i < levels->Upgrades.size(); ++i)
    if (levels->Upgrades[i] == upgrade) return static_cast<int>(i);
  return 0;
}

float GcUpgrades::GetCurValue(EWeapon weapon, EUpgrade upgrade) const { return Value(weapon, upgrade, LevelRule::Current); }
float GcUpgrades::GetNextValue(EWeapon weapon, EPart part, EUpgrade upgrade) const {
  return Value(weapon, upgrade, LevelRule::NextOfOne, part);
}
// Maximum refers to part levels, not to the size of the number: for a stat where less is better
// this can be the smaller value.
float GcUpgrades::GetMaxValue(EWeapon weapon, EUpgrade upgrade) const { return Value(weapon, upgrade, LevelRule::Max); }
float GcUpgrades::GetMinValue(EWeapon weapon, EUpgrade upgrade) const { return Value(weapon, upgrade, LevelRule::Zero); }

// Compares levels rather than float sums. True as well when no part improves the stat or the rifle
// is not in the table, as nothing is left to raise.
bool GcUpgrades::IsMaxValue(EWeapon weapon, EUpgrade upgrade) const {
  const HeroWeaponConfig* config = Config(weapon);
  if (!config) return true;
  for (const auto& [part, levels] : config->PartUpgrades)
    if (levels.Improves(upgrade) && GetCurLevel(weapon, part) < levels.MaxLevel()) return false;
  return true;
}

int GcUpgrades::GetDamage(EWeapon weapon) const { return RoundHalfToEven(GetCurValue(weapon, EUpgrade::Damage)); }

// At or above, so a stored level higher than the table now offers still counts as the maximum.
bool GcUpgrades::IsMaxLevel(EWeapon weapon, EPart part) const { return GetCurLevel(weapon, part) >= GetMaxLevel(weapon, part); }

int GcUpgrades::GetNextPrice(EWeapon weapon, EPart part) const {
  const PartLevels* levels = Part(weapon, part);
  return levels ? levels->GetPrice(GetNextLevel(weapon, part)) : 0;
}

int GcUpgrades::GetPrice(EWeapon weapon) const {
  const auto it = _balanceConfig->WeaponsPrice.find(weapon);
  return it == _balanceConfig->WeaponsPrice.end() ? 0 : it->second;
}

bool GcUpgrades::IsEnoughMoneyToUpgrade(EWeapon weapon, EPart part) const {
  return _gameProfileManager->Profile().Money.Value() >= GetNextPrice(weapon, part);
}

bool GcUpgrades::IsEnoughMoneyToBuyWeapon(EWeapon weapon) const {
  return _gameProfileManager->Profile().Money.Value() >= GetPrice(weapon);
}

// Looks up with find, so asking about a rifle or part never bought leaves no empty record in the
// profile.
int GcUpgrades::GetCurLevel(EWeapon weapon, EPart part) const {
  const GameProfile& profile = _gameProfileManager->Profile();
  const auto w = profile.Weapons.find(weapon);
  if (w == profile.Weapons.end()) return 0;
  const auto p = w->second.Upgrades.find(part);
  return p == w->second.Upgrades.end() ? 0 : p->second.Value();
}

int GcUpgrades::GetNextLevel(EWeapon weapon, EPart part) const {
  const int current = GetCurLevel(weapon, part);
  return current < GetMaxLevel(weapon, part) ? current + 1 : current;
}

int GcUpgrades::GetMaxLevel(EWeapon weapon, EPart part) const {
  const PartLevels* levels = Part(weapon, part);
  return levels ? levels->MaxLevel() : 0;
}

}  // namespace game
