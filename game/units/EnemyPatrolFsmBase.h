// EnemyPatrolFsmBase: the patrol child of a brain. Enabled it sets off (Go); disabled it
// stops the soldier where it stands.
#pragma once

#include "game/units/FsmStates.h"
#include "game/units/IAgentMover.h"
#include "game/units/SimpleFsmBase.h"

namespace game {

class EnemyPatrolFsmBase : public SimpleFsmBase<EEnemyPatrolState> {
 public:
  void Enable() override { Enter(EEnemyPatrolState::Go, true); }
  void Disable() override {
    if (_agentMover) _agentMover->Stop();
    Enter(EEnemyPatrolState::None, true);
  }

 protected:
  IAgentMover* _agentMover = nullptr;
};

}  // namespace game
