/*
 * Resolves the agent's parts from its scope and hands each call to the part responsible. Material,
 * animator and ragdoll are optional, and calls meant for a missing one do nothing. SetFreeze is
 * the exception to plain forwarding: it keeps two flags that link a freeze to its thaw.
 */
#include "game/units/AgentFacade.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "game/units/AgentAnimator.h"
#include "game/units/AgentState.h"
#include "game/units/IAgentMaterial.h"
#include "game/units/IAgentMover.h"
#include "game/units/IAgentRagdoll.h"

namespace game {

void AgentFacade::Inject(eng::Injector& in) {
  UnitFacade::Inject(in);
  // State and mover are used without a null check later, so a walking unit's scope must provide
  // both.
  _agentState = in.Get<AgentState>();
  _agentMover = in.Get<IAgentMover>();
  _agentMaterial = in.TryGet<IAgentMaterial>();
  _agentAnimator = in.TryGet<AgentAnimator>();
  _agentRagdoll = in.TryGet<IAgentRagdoll>();
}

void AgentFacade::Describe(eng::Fields& f) {
  UnitFacade::Describe(f);
  f.Field("_tutorialTarget", _tutorialTarget);
  f.Field("_enemyType", _enemyType);
}

const eng::IObservable<eng::Unit>& AgentFacade::OnHeadshot() const { return _agentState->OnHeadshot; }

void AgentFacade::Go(const eng::Vec3& destination, bool isRun) { _agentMover->Go(destination, isRun); }

void AgentFacade::EnableRagdoll() {
  if (_agentRagdoll) _agentRagdoll->EnableRagdoll();
}

void AgentFacade::AddRagdollVelocity(const eng::Vec3& velocity) {
  if (_agentRagdoll) _agentRagdoll->AddVelocity(velocity);
}

void AgentFacade::AddRandomRagdollVelocity(const eng::Vec3& dir) {
  if (_agentRagdoll) _agentRagdoll->AddRandomVelocity(dir);
}

void AgentFacade::ThrowRagdoll(const eng::Vec3& origin, float force) {
  if (_agentRagdoll) _agentRagdoll->ThrowRagdoll(origin, force);
}

void AgentFacade::SetMaterial(std::shared_ptr<eng::Material> material) {
  // Moves the caller's share of the material on instead of copying it.
  if (_agentMaterial) _agentMaterial->SetMaterial(std::move(material));
}

void AgentFacade::ResetMaterial() {
  if (_agentMaterial) _agentMaterial->ResetMaterial();
}

// The flags are set only when a part is really stopped, and a repeated freeze does not clear them.
// Freeze, freeze, thaw therefore restarts both parts once, while a part already idle before the
// first freeze keeps its flag false and stays idle.
void AgentFacade::SetFreeze(bool state) {
  if (state) {
    // Remember what this freeze stops; a second freeze stops nothing more.
    if (_agentAnimator && _agentAnimator->IsActive()) {
      _agentAnimator->SetActive(false);
      _frozeAnimator = true;
    }
    if (_agentMover->IsActive()) {
      _agentMover->SetActive(false);
      _frozeMover = true;
    }
    return;
  }
  // The animator comes back even for a limp body; only the mover is held back.
  if (_frozeAnimator && _agentAnimator) _agentAnimator->SetActive(true);
  // A body that went limp while frozen has let its navigation go for good.
  const bool limp = _agentRagdoll && _agentRagdoll->IsRagdoll();
  if (_frozeMover && !limp) _agentMover->SetActive(true);
  // Cleared even if the mover was not restarted, so a second thaw, or one without a freeze, starts
  // nothing.
  _frozeAnimator = false;
  _frozeMover = false;
}

void AgentFacade::SetVelocityZero() {
  if (_agentRagdoll) _agentRagdoll->SetVelocityZero();
}

}  // namespace game
