// BalanceConfig: the economy's numbers. LevelRewards is indexed by a level's scene index
// and must cover the longer of the two level lists.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Fields.h"
#include "game/config/EUpgrade.h"
#include "game/config/EWeapon.h"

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
};

}  // namespace game
