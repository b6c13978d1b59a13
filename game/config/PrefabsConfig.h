// PrefabsConfig: the pooled effect templates by kind (each gets a pool in every level).
#pragma once

#include <map>
#include <string>

#include "engine/core/Fields.h"
#include "game/config/ConfigEnums.h"
#include "game/config/RecordCheck.h"

namespace game {

struct PrefabsConfig {
  std::map<EEffect, std::string> FXs;  // template (prefab) names

  void Describe(eng::Fields& f) { f.Field("FXs", FXs); }
  void Check(RecordCheck& c) const {
    for (const EEffect e : kSpawnedEffects) {
      const auto it = FXs.find(e);
      if (it == FXs.end() || it->second.empty())
        c.Fail(RecordCheck::Key("FXs", static_cast<int>(e)), "expected a template for every effect the game spawns");
    }
    for (const auto& [e, name] : FXs) {
      bool spawned = false;
      for (const EEffect s : kSpawnedEffects) spawned = spawned || s == e;
      if (!spawned) c.Fail(RecordCheck::Key("FXs", static_cast<int>(e)), "not an effect kind");
    }
  }
};

}  // namespace game
