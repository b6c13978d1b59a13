// MapConfig: the special missions shown on the mission map.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/config/ConfigEnums.h"

namespace game {

struct SpecialMissionData {
  EGameMode Type = EGameMode::None;
  std::string ModeName;
  std::string ModeInfo;
  int LevelToUnlock = 0;
  std::string Sprite;  // picture name

  void Describe(eng::Fields& f) {
    f.Field("Type", Type);
    f.Field("ModeName", ModeName);
    f.Field("ModeInfo", ModeInfo);
    f.Field("LevelToUnlock", LevelToUnlock);
    f.Field("Sprite", Sprite);
  }
};

struct MapConfig {
  std::vector<SpecialMissionData> SpecialMissions;

  void Describe(eng::Fields& f) { f.Field("SpecialMissions", SpecialMissions); }
};

}  // namespace game
