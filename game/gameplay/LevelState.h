// LevelState: the outcome of one level and its counters. One per level scope; the game
// flow reaches the current one through LevelProxy.
#pragma once

#include "engine/rx/ReactiveProperty.h"

namespace game {

enum class ELevelState : int {
  None = 0,
  Win = 1,
  Fail = 2,
  CaseFail = 3,
  HostageDead = 4,
  AllyDead = 5,
  ConstructionDestroy = 6,
};

class LevelState {
 public:
  // Written once per level, by the level's end sequence.
  eng::ReactiveProperty<ELevelState> State{ELevelState::None};
  // Counted agents' headshots; the win pays a bonus for each.
  int HeadshotsCount = 0;
  // Counted agents alive; a shot can only be the final one while this is 1.
  int EnemiesCount = 0;
};

// Process-wide handle on the current level's state: each level scope puts its own here,
// and it stays until the next level replaces it.
class LevelProxy {
 public:
  LevelState* GetLevelState() const { return _levelState; }
  void SetLevelState(LevelState* state) { _levelState = state; }

 private:
  LevelState* _levelState = nullptr;
};

}  // namespace game
