// The components of engine/ui that content files may name.
#pragma once

namespace eng {
class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace eng
