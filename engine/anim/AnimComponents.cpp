/*
 * Binds the three animation component types to the string names under which the registry knows
 * them, in a single call.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/BoneShape.h"
#include "engine/anim/RigBones.h"
#include "engine/assets/ComponentRegistry.h"

namespace eng {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
  registry.Register<BoneShape>("BoneShape");
  registry.Register<RigBones>("RigBones");
}

}  // namespace eng
