/*
 * Checks the level list and the rifle records, appending each broken rule to the caller's error
 * list instead of stopping at the first, so one run reports them together. The two checks are
 * independent and can run in either order. The level check also reads the rifle and balance
 * records, when given, to compare each level's required stats with the best the starting rifle can
 * reach.
 */
#include "game/config/LevelWeaponChecks.h"

#include <set>

#include "game/config/BalanceConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/config/WeaponsConfig.h"

namespace game {
namespace {

// None and numbers cast from outside the list fail; FireRate_OLD is in the list, so 3 passes.
bool IsKnownUpgrade(EUpgrade u) {
  for (const EUpgrade k : kAllUpgrades)
    if (k == u) return true;
  return false;
}

bool IsKnownPart(EPart p) {
  for (const EPart k : kAllParts)
    if (k == p) return true;
  return false;
}

std::string Num(int v) { return std::to_string(v); }

// The best value the rifle reaches for a stat with every part at its last level.
float MaxValue(const HeroWeaponConfig& rifle, EUpgrade u) {
  // A stat without a base value counts from 0 here; CheckWeaponsRecord is what reports the gap.
  const auto base = rifle.InitParams.find(u);
  float v = base == rifle.InitParams.end() ? 0.f : base->second;
  // Parts add up: a base of 10 with part totals of 5 and 3 gives 18.
  for (const auto& [part, levels] : rifle.PartUpgrades) v += levels.GetTotal(u, levels.MaxLevel());
  return v;
}

}  // namespace

// weapons and balance may be null; that skips only the reach comparison, and the other rules still
// run.
void CheckLevelsRecord(const LevelsConfig& levels, const std::string& file, const WeaponsConfig* weapons,
                       const BalanceConfig* balance, std::vector<eng::ContentError>& errors) {
  auto fail = [&](std::string path, std::string message) { errors.push_back({file, std::move(path), std::move(message)}); };
  if (levels.Levels.empty()) fail("Levels", "expected at least one level");
  for (size_t i = 0; i < levels.Levels.size(); ++i)
    if (levels.Levels[i].Scene.empty()) fail("Levels[" + Num(static_cast<int>(i)) + "].Scene", "expected a scene name");
  if (levels.Main.empty()) fail("Main", "expected the main scene's name");
  if (levels.UseOverride && levels.Override.empty()) fail("Override", "expected a scene name when UseOverride is on");
  for (size_t i = 0; i < levels.LevelsWIP.size(); ++i)
    if (levels.LevelsWIP[i].empty()) fail("LevelsWIP[" + Num(static_cast<int>(i)) + "]", "expected a scene name");
  // Stays null without a rifle record for CxAuto, which also skips the reach comparison. Otherwise
  // it points into the weapons map, so it is valid only while that map is unchanged.
  const HeroWeaponConfig* starter = nullptr;
  if (weapons) {
    const auto it = weapons->HeroWeapons.find(EWeapon::CxAuto);
    if (it != weapons->HeroWeapons.end()) starter = &it->second;
  }
  for (size_t i = 0; i < levels.Levels.size(); ++i) {
    const LevelData& level = levels.Levels[i];
    const std::string at = "Levels[" + Num(static_cast<int>(i)) + "]";
    const EWeapon override = level.Settings.WeaponOverride;
    if (override != EWeapon::None && !IsKnownWeapon(override))
      fail(at + ".Settings.WeaponOverride", "expected a rifle number or 0, found " + Num(static_cast<int>(override)));
    for (size_t j = 0; j < level.Requirements.size(); ++j) {
      const LevelRequirementsData& r = level.Requirements[j];
      const std::string rAt = at + ".Requirements[" + Num(static_cast<int>(j)) + "]";
      if (!IsKnownUpgrade(r.Upgrade)) {
        fail(rAt + ".Upgrade", "expected a stat number 1 to 7, found " + Num(static_cast<int>(r.Upgrade)));
        // An unknown stat has no meaningful total or direction, so its value is not checked
        // further.
        continue;
      }
      // Checking goes on after this error, so one requirement can report both a bad value and an
      // unreachable one.
      if (r.Value <= 0) fail(rAt + ".Value", "expected a value above 0, found " + Num(r.Value));
      if (!starter || !balance) continue;
      // A player who never pays real money must be able to meet every level with the
      // rifle a new profile holds.
      const auto inv = balance->IsInverse.find(r.Upgrade);
      // For an inverse stat lower is better; a stat missing from the map counts as higher is
      // better.
      const bool inverse = inv != balance->IsInverse.end() && inv->second;
      const float best = MaxValue(*starter, r.Upgrade);
      const auto expected = static_cast<float>(r.Value);
      // Meeting the value exactly passes. With 20 required, a best of 18 fails an ordinary stat
      // but passes an inverse one.
      if (inverse ? best > expected : best < expected)
        fail(rAt + ".Value", "out of reach: the starting rifle fully upgraded reaches " + std::to_string(best));
    }
  }
}

void CheckWeaponsRecord(const WeaponsConfig& weapons, const std::string& file, std::vector<eng::ContentError>& errors) {
  auto fail = [&](std::string path, std::string message) { errors.push_back({file, std::move(path), std::move(message)}); };
  for (const auto& [weapon, rifle] : weapons.HeroWeapons) {
    const std::string at = "HeroWeapons." + Num(static_cast<int>(weapon));
    // Covers FireRate_OLD too, so a rifle needs all seven base values.
    for (const EUpgrade u : kAllUpgrades)
      if (!rifle.InitParams.count(u)) fail(at + ".InitParams." + Num(static_cast<int>(u)), "expected a base value for every stat");
    for (const auto& [part, levels] : rifle.PartUpgrades) {
      const std::string pAt = at + ".PartUpgrades." + Num(static_cast<int>(part));
      if (!IsKnownPart(part)) fail(pAt, "expected a part number 1 to 6");
      if (levels.Upgrades.empty()) fail(pAt + ".Upgrades", "expected at least one stat the part improves");
      // Starts anew for each part: two parts may improve the same stat, and MaxValue sums them,
      // but one part may not list it twice.
      std::set<EUpgrade> seen;
      for (size_t k = 0; k < levels.Upgrades.size(); ++k) {
        const EUpgrade u = levels.Upgrades[k];
        const std::string uAt = pAt + ".Upgrades[" + Num(static_cast<int>(k)) + "]";
        // Only known stats enter the set, so a repeated unknown number is reported as unknown each
        // time. For the list 1, 1 the error lands on index 1.
        if (!IsKnownUpgrade(u)) fail(uAt, "expected a stat number 1 to 7, found " + Num(static_cast<int>(u)));
        else if (!seen.insert(u).second) fail(uAt, "stat listed twice");
      }
      // A part with no levels passes; only the levels present need a price.
      for (size_t k = 0; k < levels.Levels.size(); ++k)
        if (levels.Levels[k].Price <= 0)
          fail(pAt + ".Levels[" + Num(static_cast<int>(k)) + "].Price", "expected a price above 0, found " + Num(levels.Levels[k].Price));
    }
  }
}

}  // namespace game
