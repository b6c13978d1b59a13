/*
 * Applies process-wide settings once: the target frame rate and the collision matrix of the shared
 * physics world.
 */
#include "game/core/Bootstrap.h"

#include "engine/core/Application.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Layers.h"

namespace game {

void Bootstrap::Initialize() {
  eng::Application::SetTargetFrameRate(kTargetFrameRate);
  Layers::ApplyCollisionMatrix(eng::PhysicsWorld::Get());
}

}  // namespace game
