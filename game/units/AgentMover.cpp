/*
 * Drives a navigation agent to a destination and keeps the shared IsMoving flag in step with the
 * journey. Go stores the request and sends it off or holds it, Tick decides when the journey is
 * over, and Stop clears flag and path together. The speed comes from one calculation and is pushed
 * on Go, on SetActive and when the move ban changes.
 */
#include "game/units/AgentMover.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/config/AgentConfig.h"
#include "game/units/AgentState.h"
#include "game/units/BanditAi.h"

namespace game {

void AgentMover::Inject(eng::Injector& in) {
  _agentState = in.Get<AgentState>();
  _navMeshAgent = in.Get<eng::NavMeshAgent>();
  _transform = in.Get<eng::Transform>();
  _agentConfig = in.Get<AgentConfig>();
  _banditAi = in.TryGet<BanditAi>();
}

// A hit halts a journey in progress and the end of the ban resumes it without a new Go, because
// only the speed changes and the path stays.
void AgentMover::Initialize() {
  _lifetimeDisposables += _agentState->MoveBan().Subscribe([this](const bool&) {
    if (IsActive()) _navMeshAgent->SetSpeed(AllowedSpeed());
  });
}

float AgentMover::GetSpeed() const {
  // The override flag decides, not the value: with OverrideRunSpeed set and RunSpeed 0, the run
  // speed is 0 and not the shared one.
  if (_isRun) return _banditAi && _banditAi->OverrideRunSpeed ? _banditAi->RunSpeed : _agentConfig->MotionSpeedRun;
  return _banditAi && _banditAi->OverrideWalkSpeed ? _banditAi->WalkSpeed : _agentConfig->MotionSpeedWalk;
}

float AgentMover::AllowedSpeed() const { return _agentState->MoveBan().Value() ? 0.f : GetSpeed(); }

eng::Vec3 AgentMover::Position() const { return _transform->GetPosition(); }

float AgentMover::RemainingDistance() const { return _navMeshAgent->GetRemainingDistance(); }

void AgentMover::Go(const eng::Vec3& destination, bool isRun) {
  _destination = destination;
  _isRun = isRun;
  _isAlmostReached = false;
  _frameGoStart = eng::Time::FrameCount();
  _navMeshAgent->SetSpeed(AllowedSpeed());
  _navMeshAgent->SetUpdateRotation(true);
  _agentState->IsMoving.SetValue(true);
  // IsMoving is already true at this point even if the destination has to wait, and Tick relies on
  // that to send it later.
  _destinationHeld = !_navMeshAgent->IsActiveAndEnabled();
  if (!_destinationHeld) _navMeshAgent->SetDestination(destination);
}

void AgentMover::Stop() {
  if (!_navMeshAgent->IsEnabled()) return;
  _destinationHeld = false;
  _agentState->IsMoving.SetValue(false);
  _navMeshAgent->ResetPath();
}

void AgentMover::SetActive(bool state) {
  _navMeshAgent->SetEnabled(state);
  _navMeshAgent->SetSpeed(state ? AllowedSpeed() : 0.f);
}

bool AgentMover::IsActive() const { return _navMeshAgent->IsEnabled(); }

bool AgentMover::IsValid() const { return _navMeshAgent && _navMeshAgent->IsEnabled() && _navMeshAgent->HasPath(); }

void AgentMover::Tick() {
  // A walk asked for before the body was live (a brain starts with its scope, before its
  // objects wake) goes out once the navigation agent can take it; the wait counts as the
  // walk's first frame.
  if (_destinationHeld && _agentState->IsMoving.Value() && _navMeshAgent->IsActiveAndEnabled()) {
    _destinationHeld = false;
    _navMeshAgent->SetDestination(_destination);
    _frameGoStart = eng::Time::FrameCount();
    return;
  }
  const bool moving = _agentState->IsMoving.Value();
  // The end checks skip the frame of the request: after a Go in frame 100 they start in frame 101.
  if (moving && eng::Time::FrameCount() > _frameGoStart) {
    if (!_isRun && glm::distance(_transform->GetPosition(), _destination) < _agentConfig->StopDist) {
      Stop();
      return;
    }
    // A path still being computed does not count as an end. Neither pending nor present means that
    // the path was used up or none was found.
    if (!_navMeshAgent->IsPathPending() && !_navMeshAgent->HasPath()) Stop();
  }
  // IsMoving is read afresh because the Stop just above may have cleared it.
  if (_agentState->IsMoving.Value() && IsValid() && RemainingDistance() < _agentConfig->AlmostStopEpsilon && _isRun &&
      !_isAlmostReached) {
    _isAlmostReached = true;
    _agentState->OnAlmostStop.Execute();
  }
}

}  // namespace game
