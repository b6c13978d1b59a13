// GameProfile: everything the prototype stores between runs, which is only the level to
// play. One for the run, owned by GameProfileManager.
#pragma once

#include "engine/core/Fields.h"
#include "engine/rx/ReactiveFields.h"

namespace game::proto {

struct GameProfile {
  eng::ReactiveProperty<int> LevelNumber{1};

  GameProfile() = default;
  GameProfile(const GameProfile&) = delete;
  GameProfile& operator=(const GameProfile&) = delete;

  void Describe(eng::Fields& f) { f.Field("LevelNumber", LevelNumber); }
};

}  // namespace game::proto
