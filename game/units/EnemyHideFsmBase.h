// EnemyHideFsmBase: the cover child of a brain. Enabled it runs for cover (Hide);
// disabled mid-run it stops the soldier.
#pragma once

#include "game/units/FsmStates.h"
#include "game/units/IAgentMover.h"
#include "game/units/SimpleFsmBase.h"

namespace game {

class EnemyHideFsmBase : public SimpleFsmBase<EEnemyHideState> {
 public:
  void Enable() override { Enter(EEnemyHideState::Hide, true); }
  void Disable() override {
    if (State().Value() == EEnemyHideState::None) return;
    if (_agentMover) _agentMover->Stop();
    Enter(EEnemyHideState::None, true);
  }

 protected:
  IAgentMover* _agentMover = nullptr;
};

}  // namespace game
