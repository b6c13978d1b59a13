// GameplayConfig: level-wide gameplay numbers no single system owns.
#pragma once

#include "engine/core/Fields.h"
#include "game/config/RecordCheck.h"

namespace game {

struct GameplayConfig {
  float DoubleKillInterval = 0.f;       // seconds: two kills within it are a double kill
  float MaxBulletRangeDeviation = 0.f;  // metres past the rifle's range where misses reach certainty

  void Describe(eng::Fields& f) {
    f.Field("DoubleKillInterval", DoubleKillInterval);
    f.Field("MaxBulletRangeDeviation", MaxBulletRangeDeviation);
  }
  void Check(RecordCheck& c) const {
    c.AtLeast("DoubleKillInterval", DoubleKillInterval, 0);
    c.AtLeast("MaxBulletRangeDeviation", MaxBulletRangeDeviation, 0);
  }
};

}  // namespace game
