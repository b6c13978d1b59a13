/*
 * Pairs the three navigation component types with the names content files use for them; renaming
 * one breaks content that already uses it.
 */
#include "engine/nav/NavComponents.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

#include "engine/assets/ComponentRegistry.h"

namespace eng {

void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Register<NavMeshSurface>("NavMeshSurface");
  registry.Register<NavMeshSource>("NavMeshSource");
  registry.Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace eng
