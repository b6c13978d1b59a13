#include "engine/di/DiComponents.h"

// The registry lives in engine/assets; until that module is present this file has nothing
// to register against.
#if __has_include("engine/assets/ComponentRegistry.h")
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/SceneContext.h"

namespace eng {

void RegisterDiComponents(ComponentRegistry& registry) {
  registry.Register<SceneContext>("SceneContext");
  registry.Register<ObjectContext>("ObjectContext");
}

}  // namespace eng
#endif
