// AgentState: what an agent is doing and what just happened to it, as streams. A hit bans
// firing and moving for a while (the wait starts anew with every hit, in game time).
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

namespace eng {
class NavMeshAgent;
}

namespace game {

struct AgentConfig;

class AgentState final : public eng::IInitializable, public eng::IDisposable {
 public:
  AgentState() = default;
  AgentState(const AgentConfig& config, eng::NavMeshAgent* agent) : _navMeshAgent(agent), _agentConfig(&config) {}
  void Inject(eng::Injector& in);

  eng::ReactiveProperty<bool> IsMoving{false};  // the mover follows a path
  eng::ReactiveProperty<bool> IsAiming{false};
  // A body, armour, helmet or blast hit, lethal or not.
  eng::ReactiveCommand<eng::Unit> OnHit;
  eng::ReactiveCommand<eng::Unit> OnHeadshot;
  eng::ReactiveCommand<eng::Unit> OnDoubleKill;
  // A run is about to end.
  eng::ReactiveCommand<eng::Unit> OnAlmostStop;
  const eng::IReadOnlyReactiveProperty<bool>& ShootBan() const { return _shootBan; }
  const eng::IReadOnlyReactiveProperty<bool>& MoveBan() const { return _moveBan; }
  // How fast the navigation agent moves now.
  float NavMeshAgentSpeed() const;

  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  void ArmBan(eng::ReactiveProperty<bool>& ban, float seconds);

  eng::ReactiveProperty<bool> _shootBan{false};
  eng::ReactiveProperty<bool> _moveBan{false};
  eng::NavMeshAgent* _navMeshAgent = nullptr;
  const AgentConfig* _agentConfig = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
