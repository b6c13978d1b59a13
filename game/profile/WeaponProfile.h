// WeaponProfile: whether the player owns one rifle and the level of each of its parts.
#pragma once

#include <map>

#include "engine/core/Fields.h"
#include "engine/rx/ReactiveFields.h"
#include "game/config/EPart.h"

namespace game {

struct WeaponProfile {
  eng::ReactiveProperty<bool> IsBought{false};
  std::map<EPart, eng::ReactiveProperty<int>> Upgrades;

  void Describe(eng::Fields& f) {
    f.Field("IsBought", IsBought);
    f.Field("Upgrades", Upgrades);
  }
};

}  // namespace game
