// UnlocksConfig: the unlock track, in track order with growing LevelToReach.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/config/EUnlock.h"

namespace game {

struct UnlockData {
  EUnlock Unlock = EUnlock::None;
  int LevelToReach = 0;
  std::string Name;
  std::string UnlockText;
  std::string Icon;  // picture name

  void Describe(eng::Fields& f) {
    f.Field("Unlock", Unlock);
    f.Field("LevelToReach", LevelToReach);
    f.Field("Name", Name);
    f.Field("UnlockText", UnlockText);
    f.Field("Icon", Icon);
  }
};

struct UnlocksConfig {
  std::vector<UnlockData> Unlocks;

  void Describe(eng::Fields& f) { f.Field("Unlocks", Unlocks); }
};

}  // namespace game
