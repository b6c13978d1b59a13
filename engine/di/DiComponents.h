// The components of engine/di that content files may name.
#pragma once

namespace eng {

class ComponentRegistry;

// Registers SceneContext and ObjectContext.
void RegisterDiComponents(ComponentRegistry& registry);

}  // namespace eng
