// Registers the IK module's components for content files.
#pragma once

namespace eng {

class ComponentRegistry;

// LimbIK, AimIK, LookAtIK, GrounderIK.
void RegisterIkComponents(ComponentRegistry& registry);

}  // namespace eng
