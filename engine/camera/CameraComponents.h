// The components of engine/camera that content files may name.
#pragma once

namespace eng {
class ComponentRegistry;
void RegisterCameraComponents(ComponentRegistry& registry);
}  // namespace eng
