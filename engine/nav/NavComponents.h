// Registers the navigation components (NavMeshSurface, NavMeshSource, NavMeshAgent) with
// the content loader's component registry, under their class names.
#pragma once

namespace eng {

class ComponentRegistry;
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace eng
