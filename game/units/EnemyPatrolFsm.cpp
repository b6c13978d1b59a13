/*
 * Alternates between walking (Go) and standing (Rest): StateTransitions polls for the end of each,
 * and OnEnter starts the next walk or sets the rest timer.
 */
#include "game/units/EnemyPatrolFsm.h"

#include "engine/core/Transform.h"
#include "game/units/AgentState.h"
#include "game/units/BanditAi.h"
#include "game/units/EnemyGround.h"
#include "game/util/Utils.h"

namespace game {

void EnemyPatrolFsm::Inject(eng::Injector& in) {
  _agentMover = in.Get<IAgentMover>();
  _agentState = in.Get<AgentState>();
  _banditAi = in.Get<BanditAi>();
}

void EnemyPatrolFsm::StateTransitions() {
  switch (State().Value()) {
    case EEnemyPatrolState::Go:
      // Without patrol points no walk is started, so Go passes to Rest and the two keep taking
      // turns on the spot.
      if (!_agentState->IsMoving.Value()) Enter(EEnemyPatrolState::Rest, true);
      break;
    case EEnemyPatrolState::Rest:
      if (_restTimer.IsReady()) Enter(EEnemyPatrolState::Go, true);
      break;
    default: break;
  }
}

void EnemyPatrolFsm::OnEnter() {
  switch (State().Value()) {
    case EEnemyPatrolState::Go:
      // A soldier without patrol points stays where it is.
      if (!_banditAi->PatrolPoints.empty()) _agentMover->Go(OnGround(_banditAi->PatrolNext()->GetPosition()), false);
      else _banditAi->PatrolNext();
      break;
    // The timer is set on entry, since StateTransitions leaves Rest as soon as it is ready.
    case EEnemyPatrolState::Rest: _restTimer.Set(Utils::RandomRange(_banditAi->PatrolRestTime)); break;
    default: break;
  }
}

}  // namespace game
