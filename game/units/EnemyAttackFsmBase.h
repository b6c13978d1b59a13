// EnemyAttackFsmBase: the attack child of a brain. Enabled it starts aiming and takes the
// body's turning from the navigation agent (the attack turns the soldier itself; the next
// walk or run gives it back).
#pragma once

#include "engine/nav/NavMeshAgent.h"
#include "game/units/FsmStates.h"
#include "game/units/SimpleFsmBase.h"

namespace game {

class EnemyAttackFsmBase : public SimpleFsmBase<EEnemyAttackState> {
 public:
  void Enable() override {
    Enter(EEnemyAttackState::Aim, true);
    if (_navMeshAgent) _navMeshAgent->SetUpdateRotation(false);
  }

 protected:
  eng::NavMeshAgent* _navMeshAgent = nullptr;
};

}  // namespace game
