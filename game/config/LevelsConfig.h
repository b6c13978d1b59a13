// LevelsConfig: the campaign's level scenes in play order. Only what the catalogue and
// its checks need is here so far (the scene of each level); goals, requirements and the
// per-level settings come with the level-loading code.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace game {

struct LevelData {
  std::string Scene;  // scene name

  void Describe(eng::Fields& f) { f.Field("Scene", Scene); }
};

struct LevelsConfig {
  std::string Main = "Main";
  std::vector<LevelData> Levels;
  bool UseOverride = false;
  std::string Override;

  void Describe(eng::Fields& f) {
    f.Field("Main", Main);
    f.Field("Levels", Levels);
    f.Field("UseOverride", UseOverride);
    f.Field("Override", Override);
  }
};

}  // namespace game
