// ModelComponents: registers the model module's components for content files.
#pragma once

namespace eng {

class ComponentRegistry;

// ModelInstance, ModelPart.
void RegisterModelComponents(ComponentRegistry& registry);

}  // namespace eng
