// BalanceConfig: the economy's numbers. LevelRewards is indexed by a level's scene index
// and must cover the longer of the two level lists.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Fields.h"
#include "game/config/EUpgrade.h"
#include "game/config/EWeapon.h"
#include "game/config/RecordCheck.h"

namespace game {

struct BalanceConfig {
  int HeroHP = 0;
  int HeroAmmo = 0;  // carried in the record, read by nothing
  std::map<EWeapon, int> WeaponsPrice;
  std::vector<int> LevelRewards;
  int HeadshotBonus = 0;
  float BossHeadDamageMultiplier = 1.f;
  std::map<EUpgrade, bool> IsInverse;  // true where a smaller value of the stat is better

  void Describe(eng::Fields& f) {
    f.Field("HeroHP", HeroHP);
    f.Field("HeroAmmo", HeroAmmo);
    f.Field("WeaponsPrice", WeaponsPrice);
    f.Field("LevelRewards", LevelRewards);
    f.Field("HeadshotBonus", HeadshotBonus);
    f.Field("BossHeadDamageMultiplier", BossHeadDamageMultiplier);
    f.Field("IsInverse", IsInverse);
  }
  void Check(RecordCheck& c) const {
    c.Positive("HeroHP", HeroHP);
    c.AtLeast("HeroAmmo", HeroAmmo, 0);
    c.AtLeast("HeadshotBonus", HeadshotBonus, 0);
    c.Positive("BossHeadDamageMultiplier", BossHeadDamageMultiplier);
    // Indexed by the scene index of whichever list the flag binds.
    c.CoversEveryLevel("LevelRewards", LevelRewards.size());
    for (size_t i = 0; i < LevelRewards.size(); ++i) c.AtLeast(RecordCheck::Index("LevelRewards", i), LevelRewards[i], 0);
    for (const EWeapon w : kAllWeapons) {
      const auto it = WeaponsPrice.find(w);
      const std::string key = RecordCheck::Key("WeaponsPrice", static_cast<int>(w));
      if (it == WeaponsPrice.end()) c.Fail(key, "expected a price for every rifle");
      else c.AtLeast(key, it->second, 0);
    }
    for (const EUpgrade u : kAllUpgrades)
      if (!IsInverse.count(u)) c.Fail(RecordCheck::Key("IsInverse", static_cast<int>(u)), "expected an entry for every stat");
  }
};

}  // namespace game
