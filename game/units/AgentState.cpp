/*
 * Raises and lifts the two bans that follow a hit. Both listen to the same OnHit stream but wait
 * their own configured time, so firing and moving can come back at different moments.
 */
#include "game/units/AgentState.h"

#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeOperators.h"
#include "game/config/AgentConfig.h"

namespace game {

void AgentState::Inject(eng::Injector& in) {
  _navMeshAgent = in.TryGet<eng::NavMeshAgent>();
  _agentConfig = in.Get<AgentConfig>();
}

void AgentState::Initialize() {
  ArmBan(_shootBan, _agentConfig->OnHitShootBan);
  ArmBan(_moveBan, _agentConfig->OnHitMoveBan);
}

// The subscriptions keep a reference to ban, so it must live as long as they do; both callers pass
// a member. With 0.5 seconds, hits at 0 and 0.3 lift the ban at 0.8.
void AgentState::ArmBan(eng::ReactiveProperty<bool>& ban, float seconds) {
  _lifetimeDisposables += OnHit.Subscribe([&ban](const eng::Unit&) { ban.SetValue(true); });
  // Every hit re-arms the wait; the ban lifts once it passes without a newer hit.
  _lifetimeDisposables += (OnHit.AsStream() | eng::rx::Throttle(seconds)).Subscribe([&ban](const eng::Unit&) { ban.SetValue(false); });
}

float AgentState::NavMeshAgentSpeed() const { return _navMeshAgent ? glm::length(_navMeshAgent->GetVelocity()) : 0.f; }

}  // namespace game
