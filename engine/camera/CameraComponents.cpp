/*
 * Registers the virtual camera and the brain under the type names that content files use for them.
 */
#include "engine/camera/CameraComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace eng {

void RegisterCameraComponents(ComponentRegistry& registry) {
  registry.Register<VirtualCamera>("VirtualCamera");
  registry.Register<CameraBrain>("CameraBrain");
}

}  // namespace eng
