// MapConfig: the special missions shown on the mission map.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/config/ConfigEnums.h"
#include "game/config/RecordCheck.h"

namespace game {

// Mission records filled through Describe and then validated by Check, which reports each bad
// field under its entry's place in the list; an empty list passes.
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
  void Check(RecordCheck& c) const {
    for (size_t i = 0; i < SpecialMissions.size(); ++i) {
      const std::string at = RecordCheck::Index("SpecialMissions", i);
      // The bounds are compared as integers, so this relies on the enum's order: a mode placed
      // outside Wanted to SpecialOperations is rejected.
      c.InRange(at + ".Type", static_cast<int>(SpecialMissions[i].Type), static_cast<int>(EGameMode::Wanted),
                static_cast<int>(EGameMode::SpecialOperations));
      // The field's default of 0 fails here, so each mission has to set its level.
      c.AtLeast(at + ".LevelToUnlock", SpecialMissions[i].LevelToUnlock, 1);
    }
  }
};

}  // namespace game
