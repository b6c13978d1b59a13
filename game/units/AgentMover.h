// AgentMover: walks or runs an agent to a destination with its navigation agent. A walk
// ends within StopDist of the destination (never in the frame it began); a run ends when
// its path is used up and says, once, when it is about to. A hit's move ban holds the
// agent still until it lifts.
#pragma once

#include <cstdint>

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/units/IAgentMover.h"

namespace eng {
class NavMeshAgent;
class Transform;
}  // namespace eng

namespace game {

class AgentState;
class BanditAi;
struct AgentConfig;

class AgentMover final : public IAgentMover, public eng::IInitializable, public eng::ITickable, public eng::IDisposable {
 public:
  AgentMover() = default;
  AgentMover(AgentState& state, eng::NavMeshAgent& agent, eng::Transform& root, const AgentConfig& config, BanditAi* banditAi)
      : _agentState(&state), _navMeshAgent(&agent), _transform(&root), _agentConfig(&config), _banditAi(banditAi) {}
  void Inject(eng::Injector& in);

  eng::Vec3 Position() const override;
  float RemainingDistance() const override;
  void Go(const eng::Vec3& destination, bool isRun) override;
  void Stop() override;
  void SetActive(bool state) override;
  bool IsActive() const override;
  bool IsValid() const override;

  void Initialize() override;
  void Tick() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  // The speed of this agent's walk or run: its scene's override, else the shared one.
  float GetSpeed() const;

 private:
  // The speed the navigation agent should have now: none while a ban holds.
  float AllowedSpeed() const;

  AgentState* _agentState = nullptr;
  eng::NavMeshAgent* _navMeshAgent = nullptr;
  eng::Transform* _transform = nullptr;
  const AgentConfig* _agentConfig = nullptr;
  BanditAi* _banditAi = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
  eng::Vec3 _destination{0.f};
  bool _isRun = false;
  int64_t _frameGoStart = 0;
  bool _isAlmostReached = false;
  bool _destinationHeld = false;  // asked for while the navigation agent could not take it
};

}  // namespace game
