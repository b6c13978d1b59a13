// UnlocksConfig: the unlock track, in track order with growing LevelToReach.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/config/EUnlock.h"
#include "game/config/RecordCheck.h"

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

// The order of the vector is the order of the track, and Check holds it to that.
struct UnlocksConfig {
  std::vector<UnlockData> Unlocks;

  void Describe(eng::Fields& f) { f.Field("Unlocks", Unlocks); }
  void Check(RecordCheck& c) const {
    // Starting from 0 makes the first entry need level 1 or more.
    int last = 0;
    for (size_t i = 0; i < Unlocks.size(); ++i) {
      const std::string at = RecordCheck::Index("Unlocks", i);
      // Takes the last element of kAllUnlocks as the highest valid kind, so that list must end
      // with the largest number.
      if (Unlocks[i].Unlock == EUnlock::None || static_cast<int>(Unlocks[i].Unlock) > static_cast<int>(kAllUnlocks.back()))
        c.Fail(at + ".Unlock", "expected an unlock kind (1 to 5)");
      // Equal levels fail too: 3, 7, 7 reports the third entry.
      if (Unlocks[i].LevelToReach <= last) c.Fail(at + ".LevelToReach", "expected levels growing along the track, from 1");
      // Moves on even after a failure, so 5, 3, 4 reports only the 3.
      last = Unlocks[i].LevelToReach;
    }
  }
};

}  // namespace game
