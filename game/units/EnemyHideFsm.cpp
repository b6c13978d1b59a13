/*
 * Sends the soldier running to a cover point picked at random when Hide is entered, and ends in
 * None once it no longer moves; EnemyBrain reads that None as the signal to attack.
 */
#include "game/units/EnemyHideFsm.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/units/AgentState.h"
#include "game/units/BanditAi.h"
#include "game/units/EnemyGround.h"

namespace game {

void EnemyHideFsm::Inject(eng::Injector& in) {
  _agentMover = in.Get<IAgentMover>();
  _agentState = in.Get<AgentState>();
  _banditAi = in.Get<BanditAi>();
}

void EnemyHideFsm::StateTransitions() {
  if (State().Value() == EEnemyHideState::Hide && !_agentState->IsMoving.Value()) Enter(EEnemyHideState::None, true);
}

void EnemyHideFsm::OnEnter() {
  if (State().Value() != EEnemyHideState::Hide) return;
  const auto& points = _banditAi->HidePoints;
  if (points.empty()) return;
  const size_t count = points.size();
  size_t index = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(count)));
  // The index wraps: of 3 points, the one after index 2 is 3 % 3 = 0; a single point is followed
  // by itself. An empty slot gives the soldier's own position.
  auto pointAt = [&](size_t i) {
    eng::Transform* t = points[i % count].Get();
    return OnGround(t ? t->GetPosition() : _agentMover->Position());
  };
  eng::Vec3 target = pointAt(index);
  // Already there: the next cover point instead.
  if (glm::distance(target, _agentMover->Position()) <= 0.01f) target = pointAt(index + 1);
  _agentMover->Go(target, true);
}

}  // namespace game
