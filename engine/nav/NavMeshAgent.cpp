/*
 * Passes requests on to NavMesh, which holds the crowd and does the planning and moving. Enabling
 * enters the agent there and disabling takes it out. A destination or warp is refused while the
 * component is inactive.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Fields.h"
#include "engine/nav/NavMesh.h"

namespace eng {

bool NavMeshAgent::SetDestination(const Vec3& destination) {
  if (!IsActiveAndEnabled()) return false;
  return NavMesh::Get().RequestDestination(*this, destination);
}

// The crowd is told only if the agent has a slot; the flags are cleared either way.
void NavMeshAgent::ResetPath() {
  if (_crowdIndex >= 0) NavMesh::Get().ResetAgentPath(*this);
  _hasPath = false;
  _pathPending = false;
}

float NavMeshAgent::GetRemainingDistance() const {
  if (!_hasPath || _crowdIndex < 0) return 0.f;
  return NavMesh::Get().AgentRemainingDistance(*this);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  if (!IsActiveAndEnabled()) return false;
  return NavMesh::Get().WarpAgent(*this, position);
}

void NavMeshAgent::OnEnable() { NavMesh::Get().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
  // At shutdown the engine or NavMesh may already be gone. FindSubsystem is used because Get would
  // make the system anew.
  if (Engine::Exists())
    if (NavMesh* nav = Engine::Get().FindSubsystem<NavMesh>()) nav->RemoveAgent(*this);
  _hasPath = false;
  _pathPending = false;
  _velocity = Vec3(0.f);
}

void NavMeshAgent::Describe(Fields& f) {
  f.Field("speed", _speed);
  f.Field("acceleration", _acceleration);
  f.Field("angularSpeed", _angularSpeed);
  f.Field("stoppingDistance", _stoppingDistance);
  f.Field("radius", _radius);
  f.Field("height", _height);
  f.Field("updatePosition", _updatePosition);
  f.Field("updateRotation", _updateRotation);
}

}  // namespace eng
