// LevelState: the outcome of one level and its counters. One per level scope; the game
// flow reaches the current one through LevelProxy.
#pragma once

#include <memory>

#include "engine/di/Injector.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/config/ConfigEnums.h"

namespace game {

class LevelState {
 public:
  // Written once per level, by the level's end sequence.
  eng::ReactiveProperty<ELevelState> State{ELevelState::None};
  // Headshots on the level's agents (counted or not); the win pays a bonus for each.
  int HeadshotsCount = 0;
  // The level's targets still alive; a shot can only be the final one while this is 1.
  int EnemiesCount = 0;

 private:
  friend class LevelProxy;
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

// Process-wide handle on the current level's state: each level scope puts its own here,
// and it stays until the next level replaces it. The state dies with its level scope, so
// between an unload and the next level the handle reads null instead of dangling.
class LevelProxy {
 public:
  // Each level scope queues the proxy for injection: its LevelState arrives here.
  void Inject(eng::Injector& in) {
    if (LevelState* state = in.TryGet<LevelState>()) SetLevelState(state);
  }
  LevelState* GetLevelState() const { return _lifetime.expired() ? nullptr : _levelState; }
  void SetLevelState(LevelState* state) {
    _levelState = state;
    _lifetime = state ? state->_lifetime : std::weak_ptr<int>();
  }

 private:
  LevelState* _levelState = nullptr;
  std::weak_ptr<int> _lifetime;
};

}  // namespace game
