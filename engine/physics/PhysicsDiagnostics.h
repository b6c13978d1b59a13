// Raw Bullet calls on a world's own objects, for benchmarks that compare the wrapper with
// the library underneath. Not for game code.
#pragma once

#include "engine/math/Math.h"

namespace eng {
class PhysicsWorld;
}

namespace eng::physics_diag {

// Bullet's closest-hit rayTest with its stock callback (no masks, no rules); the hit's
// fraction of the segment on success.
bool NativeRayTest(const PhysicsWorld& world, const Vec3& from, const Vec3& to, float& fraction);

}  // namespace eng::physics_diag
