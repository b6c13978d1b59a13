// LevelRewards: what winning a level pays. The reward list is indexed by the level's
// scene index; a list shorter than the level list is a content fault the validator
// reports, and here pays nothing rather than reading past the end.
#pragma once

#include <cstddef>

#include "game/config/BalanceConfig.h"

namespace game {

inline int LevelReward(const BalanceConfig& balance, int sceneIndex) {
  if (sceneIndex < 0 || static_cast<size_t>(sceneIndex) >= balance.LevelRewards.size()) return 0;
  return balance.LevelRewards[static_cast<size_t>(sceneIndex)];
}

// headshots of the level just played; 0 when no level state exists.
inline int HeadshotBonus(const BalanceConfig& balance, int headshots) { return balance.HeadshotBonus * (headshots > 0 ? headshots : 0); }

}  // namespace game
