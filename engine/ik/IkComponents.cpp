/*
 * Registers the IK and ragdoll components with the given registry, each under a string equal to
 * its class name. Register takes the type as a template argument, so a further component needs
 * both its header and its own line here.
 */
#include "engine/ik/IkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ik/ActiveRagdoll.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/GrounderIK.h"
#include "engine/ik/HitReaction.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/ik/Ragdoll.h"

namespace eng {

void RegisterIkComponents(ComponentRegistry& registry) {
  registry.Register<LimbIK>("LimbIK");
  registry.Register<AimIK>("AimIK");
  registry.Register<LookAtIK>("LookAtIK");
  registry.Register<GrounderIK>("GrounderIK");
  registry.Register<FullBodyBipedIK>("FullBodyBipedIK");
  registry.Register<Ragdoll>("Ragdoll");
  registry.Register<ActiveRagdoll>("ActiveRagdoll");
  registry.Register<HitReaction>("HitReaction");
}

}  // namespace eng
