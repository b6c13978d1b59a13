/*
 * Finds the ground below a position with a single physics ray cast.
 */
#include "game/util/Raycast.h"

#include <limits>

#include "engine/physics/Physics.h"
#include "game/core/Layers.h"

namespace game {

eng::Vec3 Raycast::ToNavMesh(const eng::Vec3& position) {
  eng::RaycastHit hit;
  const uint32_t mask = static_cast<uint32_t>(Layers::Mask({Layers::Default, Layers::NavMesh}));
  // Starting 100 units up lets a position that lies somewhat below the surface still find it.
  if (eng::Physics::Raycast(position + eng::Vec3(0.f, 100.f, 0.f), -eng::axis::Up, std::numeric_limits<float>::infinity(), mask, hit))
    return hit.Point;
  return eng::Vec3(0.f);
}

}  // namespace game
