// PrefabsConfig: the pooled effect templates by kind (each gets a pool in every level).
#pragma once

#include <map>
#include <string>

#include "engine/core/Fields.h"
#include "game/config/ConfigEnums.h"

namespace game {

struct PrefabsConfig {
  std::map<EEffect, std::string> FXs;  // template (prefab) names

  void Describe(eng::Fields& f) { f.Field("FXs", FXs); }
};

}  // namespace game
