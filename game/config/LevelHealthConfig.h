// LevelHealthConfig: enemy hit points per level, indexed by the level's scene index; must
// cover the longer of the two level lists.
#pragma once

#include <vector>

#include "engine/core/Fields.h"

namespace game {

struct LevelHealthConfig {
  std::vector<int> EnemyHealth;

  void Describe(eng::Fields& f) { f.Field("EnemyHealth", EnemyHealth); }
};

}  // namespace game
