// GameProfile: the whole persistent state of a player, one object for the process, owned
// by GameProfileManager and changed in place by the services. Every value is observable.
// A default-constructed profile is the "nothing stored" state the repair step fills in;
// GameProfileBuilder::NewProfile makes a player's first profile.
#pragma once

#include <map>
#include <set>

#include "engine/core/Fields.h"
#include "engine/rx/ReactiveFields.h"
#include "game/config/EUnlock.h"
#include "game/config/EUpgrade.h"
#include "game/config/EWeapon.h"
#include "game/profile/IapProfile.h"
#include "game/profile/WeaponProfile.h"

namespace game {

struct GameProfile {
  eng::ReactiveProperty<int> LevelNumber{1};  // the level to play next, from 1; never wraps
  eng::ReactiveProperty<int> Money{0};
  std::map<EUpgrade, eng::ReactiveProperty<int>> Upgrades;  // kept and repaired, read by nobody
  std::set<EUnlock> Unlocks;
  IapProfile IAP;
  std::map<EWeapon, WeaponProfile> Weapons;
  eng::ReactiveProperty<EWeapon> CurrentWeapon{EWeapon::CxAuto};  // None: no rifle in hand

  GameProfile() = default;
  GameProfile(const GameProfile&) = delete;
  GameProfile& operator=(const GameProfile&) = delete;

  void Describe(eng::Fields& f) {
    f.Field("LevelNumber", LevelNumber);
    f.Field("Money", Money);
    f.Field("Upgrades", Upgrades);
    f.Field("Unlocks", Unlocks);
    f.Field("IAP", IAP);
    f.Field("Weapons", Weapons);
    f.Field("CurrentWeapon", CurrentWeapon);
  }
};

// Field-by-field equality of the stored values (subscribers are not compared).
bool SameStoredValues(const GameProfile& a, const GameProfile& b);

}  // namespace game
