/*
 * Enters the concrete physics components in a component registry, each under a fixed string. The
 * body compiles only when the registry header can be found; otherwise the function is declared but
 * has no definition to link against.
 */
#include "engine/physics/PhysicsComponents.h"

// The registry arrives with the assets module; until then there is nothing to register with.
#if __has_include("engine/assets/ComponentRegistry.h")
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

// Content files refer to these strings, so a class can be renamed freely but its string cannot.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<MeshCollider>("MeshCollider");
  registry.Register<CharacterJoint>("CharacterJoint");
  registry.Register<HingeJoint>("HingeJoint");
  registry.Register<FixedJoint>("FixedJoint");
}

}  // namespace eng
#endif
