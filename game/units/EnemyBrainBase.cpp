/*
 * Fetches the three child machines and picks the one that runs for the brain's current state.
 */
#include "game/units/EnemyBrainBase.h"

#include "game/units/EnemyAttackFsm.h"
#include "game/units/EnemyHideFsm.h"
#include "game/units/EnemyPatrolFsm.h"

namespace game {

void EnemyBrainBase::Inject(eng::Injector& in) {
  _enemyPatrolFsm = in.Get<EnemyPatrolFsm>();
  _enemyHideFsm = in.Get<EnemyHideFsm>();
  _enemyAttackFsm = in.Get<EnemyAttackFsm>();
}

ISimpleFsmBase<>* EnemyBrainBase::GetChildFsm() {
  switch (State().Value()) {
    case EEnemyState::Patrol: return _enemyPatrolFsm;
    // Idle2 comes here too: it shares value 3 with Hide, and a second case would not compile.
    case EEnemyState::Hide: return _enemyHideFsm;
    case EEnemyState::Attack: return _enemyAttackFsm;
    default: return nullptr;
  }
}

}  // namespace game
