// EnemyPatrolFsm: walks from patrol point to patrol point (each projected onto the
// ground) and rests a random time from PatrolRestTime at each.
#pragma once

#include "engine/di/Injector.h"
#include "game/units/EnemyPatrolFsmBase.h"
#include "game/util/Timer.h"

namespace game {

class AgentState;
class BanditAi;

class EnemyPatrolFsm : public EnemyPatrolFsmBase {
 public:
  void Inject(eng::Injector& in);

 protected:
  void StateTransitions() override;
  void OnEnter() override;

 private:
  AgentState* _agentState = nullptr;
  BanditAi* _banditAi = nullptr;
  Timer _restTimer;
};

}  // namespace game
