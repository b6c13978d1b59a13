/*
 * Ties the two context components to the names content uses; renaming a string breaks content that
 * holds it.
 */
#include "engine/di/DiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/SceneContext.h"

namespace eng {

void RegisterDiComponents(ComponentRegistry& registry) {
  registry.Register<SceneContext>("SceneContext");
  registry.Register<ObjectContext>("ObjectContext");
}

}  // namespace eng
