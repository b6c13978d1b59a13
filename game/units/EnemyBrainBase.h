// EnemyBrainBase: the top of a soldier's mind. Patrol runs the patrol child, value 3
// (Hide, also Idle2) the cover child and Attack the attack child; every other state runs
// none. Only the brain is ticked by its scope; the children run through it.
#pragma once

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/units/FsmStates.h"
#include "game/units/NestedFsmBase.h"

namespace game {

class EnemyAttackFsm;
class EnemyHideFsm;
class EnemyPatrolFsm;

class EnemyBrainBase : public NestedFsmBase<EEnemyState>, public eng::ITickable {
 public:
  void Inject(eng::Injector& in);
  void Tick() override { NestedFsmBase<EEnemyState>::Tick(); }

 protected:
  ISimpleFsmBase<>* GetChildFsm() override;

  EnemyPatrolFsm* _enemyPatrolFsm = nullptr;
  EnemyHideFsm* _enemyHideFsm = nullptr;
  EnemyAttackFsm* _enemyAttackFsm = nullptr;
};

}  // namespace game
