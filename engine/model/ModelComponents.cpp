#include "engine/model/ModelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/model/ModelInstance.h"

namespace eng {

void RegisterModelComponents(ComponentRegistry& registry) { registry.Register<ModelInstance>("ModelInstance"); }

}  // namespace eng
