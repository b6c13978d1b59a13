#include "engine/nav/NavComponents.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

// The registry lives in the assets module; until that header is part of the tree this
// translation unit only declares the function, and nothing can call it.
#if __has_include("engine/assets/ComponentRegistry.h")
#include "engine/assets/ComponentRegistry.h"

namespace eng {

void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Register<NavMeshSurface>("NavMeshSurface");
  registry.Register<NavMeshSource>("NavMeshSource");
  registry.Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace eng
#endif
