// Raycast helpers of the game.
#pragma once

#include "engine/math/Math.h"

namespace game {

struct Raycast {
  // The ground under a position: a ray straight down from 100 units above it, unlimited,
  // against the Default and NavMesh layers. The zero vector when nothing is below.
  static eng::Vec3 ToNavMesh(const eng::Vec3& position);
};

}  // namespace game
