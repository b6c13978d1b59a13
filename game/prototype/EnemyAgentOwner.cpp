/*
 * Moves an enemy's navigation agent toward a target and keeps the walk animation in step with the
 * agent's speed. Speed changes go through one tween slot, so a new easing replaces the one in
 * progress, and each step writes the agent first and the animator after it. The running flag ties
 * the routines together: a move raises it, and easing to a stop, breaking off or death lowers it,
 * which lets the waiting loops end. Config and agent may both be absent, in which case the steps
 * that need them are skipped or fall back to zero.
 */
#include "game/prototype/EnemyAgentOwner.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/prototype/Configs.h"
#include "game/prototype/EnemyAnimatorSetter.h"

namespace game::proto {

void EnemyAgentOwner::Describe(eng::Fields& f) {
  f.Field("agent", _agent);
  f.Field("animatorSetter", _animatorSetter);
}

void EnemyAgentOwner::Inject(eng::Injector& in) { _moverConfig = in.Get<MoverConfig>(); }

void EnemyAgentOwner::OnCreate() {
  if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
}

void EnemyAgentOwner::Bind(eng::NavMeshAgent* agent, EnemyAnimatorSetter* animatorSetter) {
  _agent = eng::Handle<eng::NavMeshAgent>(agent);
  _animatorSetter = eng::Handle<EnemyAnimatorSetter>(animatorSetter);
}

eng::Animator* EnemyAgentOwner::Animator() const {
  const EnemyAnimatorSetter* setter = _animatorSetter.Get();
  return setter ? setter->Animator() : nullptr;
}

std::string EnemyAgentOwner::Name() const { return GetGameObject() ? GetGameObject()->GetName() : std::string(); }

// The remaining distance at which a move counts as finished: a stopping distance of 0.5 with a
// threshold of 0.1 ends it at 0.6, so the agent need not reach the exact point.
float EnemyAgentOwner::EndDistance() const {
  const eng::NavMeshAgent* agent = _agent.Get();
  return (agent ? agent->GetStoppingDistance() : 0.f) + (_moverConfig ? _moverConfig->PathEndThreshold : 0.f);
}

eng::Routine EnemyAgentOwner::MoveRoutine(eng::Transform* endTarget, float speed, bool needStop) {
  // Held as a handle because the routine sleeps across frames and the target may be destroyed
  // meanwhile.
  eng::Handle<eng::Transform> target(endTarget);
  // A move begun while another is running skips the setup and its frame of waiting, and just
  // redirects the agent.
  if (!_isRunning) {
    if (eng::NavMeshAgent* agent = _agent.Get(); agent && _moverConfig) {
      agent->SetAcceleration(_moverConfig->AgentAcceleration);
      agent->SetAngularSpeed(_moverConfig->AgentAngularSpeed);
      agent->SetStoppingDistance(_moverConfig->StopDistance);
    }
    _isRunning = true;
    co_await eng::WaitFrames(1);
  }
  if (eng::NavMeshAgent* agent = _agent.Get(); agent && agent->IsEnabled()) MoveTo(target.Get(), speed);
  co_await eng::WaitFrames(1);
  while (true) {
    const eng::NavMeshAgent* agent = _agent.Get();
    if (!agent) break;
    const bool going = _isRunning && agent->IsEnabled() && agent->GetRemainingDistance() > EndDistance();
    // While a path is still being computed the remaining distance says nothing about it, so a
    // pending path keeps the loop alive.
    if (!going && !agent->IsPathPending()) break;
    UpdateAnimatorSpeed();
    co_await eng::WaitFrames(1);
  }
  if (needStop) co_await Stop();
}

eng::Routine EnemyAgentOwner::Stop() {
  if (_isRunning) {
    const eng::NavMeshAgent* agent = _agent.Get();
    const float current = agent ? glm::length(agent->GetVelocity()) : 0.f;
    if (current <= 1e-4f) {
      // Already at a standstill: there is nothing to ease, and the time would be infinite.
      Break();
    } else {
      // Slowing evenly from v to 0 covers v * t / 2, so t = 2 * distance / v makes the agent stop
      // after the end distance: at speed 2 with 0.6 left, 0.6 s at an average of 1 covers 0.6.
      SmoothSpeed(0.f, EndDistance() * 2.f / current, {}, [this] { _isRunning = false; });
    }
  }
  while (_isRunning) co_await eng::WaitFrames(1);
}

void EnemyAgentOwner::Break() {
  // The tween goes first, or its next step would raise the speed again after the zero below.
  _smoothTween.Kill();
  _smoothTween = eng::Tween();
  UpdateVelocityMagnitude(0.f);
  _isRunning = false;
}

void EnemyAgentOwner::MoveTo(eng::Transform* target) {
  eng::NavMeshAgent* agent = _agent.Get();
  if (agent && target) agent->SetDestination(target->GetPosition());
}

void EnemyAgentOwner::MoveTo(eng::Transform* target, float speed) {
  MoveTo(target);
  // The easing starts even without a target; only the destination is left as it was.
  SmoothSpeed(speed, _moverConfig ? _moverConfig->ChangeSpeedSmoothDuration : 0.f);
}

void EnemyAgentOwner::SmoothSpeed(float targetSpeed, float smoothDuration, std::function<void()> onUpdate, std::function<void()> onComplete) {
  const eng::NavMeshAgent* agent = _agent.Get();
  // Starts from the agent's real velocity, not its speed setting, so an agent that is held up
  // eases from what it is actually doing.
  const float from = agent ? glm::length(agent->GetVelocity()) : 0.f;
  _smoothTween.Kill();
  // Shared by the getter and setter closures, which outlive this call.
  auto value = std::make_shared<float>(from);
  _smoothTween = eng::tween::To<float>([value] { return *value; },
                                       [this, value, onUpdate](const float& v) {
                                         *value = v;
                                         UpdateVelocityMagnitude(v);
                                         if (onUpdate) onUpdate();
                                       },
                                       targetSpeed, smoothDuration)
                     .SetEase(eng::Ease::Linear)
                     .SetLink(GetGameObject())
                     .OnComplete([this, targetSpeed, onComplete] {
                       const auto done = onComplete;
                       _smoothTween = eng::Tween();
                       UpdateVelocityMagnitude(targetSpeed);
                       if (done) done();
                     });
}

void EnemyAgentOwner::UpdateVelocityMagnitude(float speed) {
  if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetSpeed(speed);
  UpdateAnimatorSpeed();
}

void EnemyAgentOwner::UpdateAnimatorSpeed() {
  EnemyAnimatorSetter* setter = _animatorSetter.Get();
  const eng::NavMeshAgent* agent = _agent.Get();
  // Reads the speed setting rather than the velocity, so the animation follows the eased value.
  if (setter && agent) setter->SetMoveSpeed(agent->GetSpeed());
}

bool EnemyAgentOwner::IsMoving() const {
  const eng::NavMeshAgent* agent = _agent.Get();
  if (!agent) return false;
  return (agent->IsEnabled() && agent->GetRemainingDistance() > EndDistance()) || agent->IsPathPending();
}

void EnemyAgentOwner::HandleDeath() {
  if (eng::NavMeshAgent* agent = _agent.Get()) {
    // The path is dropped while the agent is still enabled, before it is switched off.
    agent->ResetPath();
    agent->SetEnabled(false);  // a disabled agent holds still with no velocity
  }
  UpdateAnimatorSpeed();
  _isRunning = false;
}

eng::NavMeshAgent* EnemyAgentOwner::NavMeshAgent() const { return _agent.Get(); }

}  // namespace game::proto
