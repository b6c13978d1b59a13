/*
 * Registers the parts of one agent in its dependency container, mostly under the interfaces that
 * other code asks for. The state and the mover are bound as plain types, while the bindings marked
 * FromComponent are answered by engine components. The flinch and the transform depend on the
 * container's root object and are left out when there is none.
 */
#include "game/units/AgentInstaller.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ik/ActiveRagdoll.h"
#include "engine/ik/HitReaction.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/units/AgentAnimator.h"
#include "game/units/AgentColliders.h"
#include "game/units/AgentFacade.h"
#include "game/units/AgentHitReaction.h"
#include "game/units/AgentMaterial.h"
#include "game/units/AgentMover.h"
#include "game/units/AgentState.h"
#include "game/units/IAgentRagdoll.h"

namespace game {

void AgentInstaller::InstallBindings(eng::Container& c) {
  // AgentState arms its hit bans in Initialize, so the IInitializable role has to stay in this
  // list.
  c.Bind<AgentState>().As<eng::IInitializable, eng::IDisposable>().AndSelf();
  c.Bind<AgentMover>().As<IAgentMover, eng::IInitializable, eng::ITickable, eng::IDisposable>();
  c.Bind<AgentFacade>().FromComponent().As<IAgentFacade, IUnitFacade, IDamagable, IExplosiveDamagable, IFinalShotCheckable>().AndSelf();
  c.Bind<AgentAnimator>().FromComponent().AndSelf();
  c.Bind<AgentMaterial>().FromComponent().As<IAgentMaterial>();
  c.Bind<IAgentRagdoll>().FromComponent();
  c.Bind<eng::HitReaction>().FromComponent();
  // The flinch only for a body with an effector; otherwise an outer scope's answers.
  if (eng::GameObject* root = c.GetRootObject(); root && root->GetComponent<eng::HitReaction>())
    c.Bind<AgentHitReaction>().As<IAgentHitReaction>();
  c.Bind<eng::ActiveRagdoll>().FromComponent();
  c.Bind<eng::NavMeshAgent>().FromComponent();
  c.Bind<eng::Animator>().FromComponent();
  // Binds the transform the root already has; AgentMover measures its distance to the destination
  // from it.
  if (eng::GameObject* root = c.GetRootObject()) c.BindInstance(*root->GetTransform());
  c.Bind<AgentColliders>();
}

}  // namespace game
