// EnemyHideFsm: runs to a random cover point (not the one the soldier stands on) and is
// done (None) when the run ends, or at once when there is nowhere to go.
#pragma once

#include "engine/di/Injector.h"
#include "game/units/EnemyHideFsmBase.h"

namespace game {

class AgentState;
class BanditAi;

class EnemyHideFsm : public EnemyHideFsmBase {
 public:
  void Inject(eng::Injector& in);

 protected:
  void StateTransitions() override;
  void OnEnter() override;

 private:
  AgentState* _agentState = nullptr;
  BanditAi* _banditAi = nullptr;
};

}  // namespace game
