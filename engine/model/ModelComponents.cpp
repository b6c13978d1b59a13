/*
 * Pairs each model component type with the name that content files use to ask for it.
 */
#include "engine/model/ModelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/model/ModelInstance.h"
#include "engine/model/ModelPart.h"

namespace eng {

void RegisterModelComponents(ComponentRegistry& registry) {
  registry.Register<ModelInstance>("ModelInstance");
  registry.Register<ModelPart>("ModelPart");
}

}  // namespace eng
