// Every component kind the shipped scenes and prefabs may hold, as the program registers
// them: tests that load shipped content register the same set.
#pragma once

#include "engine/anim/AnimComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/di/DiComponents.h"
#include "engine/ik/IkComponents.h"
#include "engine/model/ModelComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/spline/SplineComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/core/GameComponents.h"

namespace game::test {

inline void RegisterShippedComponents(eng::ComponentRegistry& registry) {
  eng::RegisterDiComponents(registry);
  eng::RegisterPhysicsComponents(registry);
  eng::RegisterNavComponents(registry);
  eng::RegisterSplineComponents(registry);
  eng::RegisterAnimComponents(registry);
  eng::RegisterIkComponents(registry);
  eng::RegisterRenderComponents(registry);
  eng::RegisterModelComponents(registry);
  eng::RegisterCameraComponents(registry);
  eng::RegisterUiComponents(registry);
  eng::RegisterAudioComponents(registry);
  RegisterGameComponents(registry);
}

}  // namespace game::test
