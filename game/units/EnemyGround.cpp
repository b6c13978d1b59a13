#include "game/units/EnemyGround.h"

#include "game/util/Raycast.h"

namespace game {

eng::Vec3 OnGround(const eng::Vec3& point) {
  const eng::Vec3 ground = Raycast::ToNavMesh(point);
  // ToNavMesh answers the origin when nothing is below; walking there would be a fault.
  if (ground == eng::Vec3(0.f) && glm::length(point) > 1e-3f) return point;
  return ground;
}

}  // namespace game
