// Registers the animation module's components for content files.
#pragma once

namespace eng {

class ComponentRegistry;

// Animator, BoneShape, RigBones.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace eng
