// EnemyAgentOwner: walks an enemy along the navigation mesh. A move applies the agent
// settings of MoverConfig, sends the agent on, eases its speed to the asked one and,
// when asked to stop, eases it to 0 over a time derived from the speed (a move that is
// already at a standstill ends at once). Death leaves the agent disabled and still.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace eng

namespace game::proto {

class EnemyAnimatorSetter;
struct MoverConfig;

class EnemyAgentOwner final : public eng::Component, public eng::IInjectable {
 public:
  EnemyAgentOwner() = default;
  EnemyAgentOwner(const EnemyAgentOwner& o) : eng::Component(o), _agent(o._agent), _animatorSetter(o._animatorSetter) {}

  void Describe(eng::Fields& f) override;
  // Needs MoverConfig.
  void Inject(eng::Injector& in) override;
  void SetConfig(const MoverConfig& mover) { _moverConfig = &mover; }
  void OnCreate() override;
  // What content sets: the agent and the animator driver (tests and tools).
  void Bind(eng::NavMeshAgent* agent, EnemyAnimatorSetter* animatorSetter);

  eng::Routine MoveRoutine(eng::Transform* endTarget, float speed, bool needStop);
  eng::Routine Stop();
  void Break();
  void MoveTo(eng::Transform* target);
  void MoveTo(eng::Transform* target, float speed);
  void SmoothSpeed(float targetSpeed, float smoothDuration, std::function<void()> onUpdate = {}, std::function<void()> onComplete = {});
  void UpdateVelocityMagnitude(float speed);
  void UpdateAnimatorSpeed();
  bool IsMoving() const;
  void HandleDeath();

  bool IsRunning() const { return _isRunning; }
  eng::NavMeshAgent* NavMeshAgent() const;
  eng::Animator* Animator() const;
  std::string Name() const;

 private:
  float EndDistance() const;

  eng::Handle<eng::NavMeshAgent> _agent;
  eng::Handle<EnemyAnimatorSetter> _animatorSetter;
  bool _isRunning = false;
  const MoverConfig* _moverConfig = nullptr;
  eng::Tween _smoothTween;
};

}  // namespace game::proto
