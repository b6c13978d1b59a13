// LevelHealthConfig: enemy hit points per level, indexed by the level's scene index; must
// cover the longer of the two level lists.
#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "game/config/RecordCheck.h"

namespace game {

struct LevelHealthConfig {
  std::vector<int> EnemyHealth;

  void Describe(eng::Fields& f) { f.Field("EnemyHealth", EnemyHealth); }
  void Check(RecordCheck& c) const {
    c.CoversEveryLevel("EnemyHealth", EnemyHealth.size());
    for (size_t i = 0; i < EnemyHealth.size(); ++i) c.Positive(RecordCheck::Index("EnemyHealth", i), EnemyHealth[i]);
  }
};

}  // namespace game
