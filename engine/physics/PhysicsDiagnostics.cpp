/*
 * Runs one ray straight through Bullet's own closest-hit test, bypassing the wrapper's queries.
 */
#include "engine/physics/PhysicsDiagnostics.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng::physics_diag {

bool NativeRayTest(const PhysicsWorld& world, const Vec3& from, const Vec3& to, float& fraction) {
  const btVector3 a = physics_detail::ToBt(from), b = physics_detail::ToBt(to);
  btCollisionWorld::ClosestRayResultCallback cb(a, b);
  world.Data().World->rayTest(a, b, cb);
  // Written on a miss too, where it keeps the callback's starting value of 1.
  fraction = cb.m_closestHitFraction;
  return cb.hasHit();
}

}  // namespace eng::physics_diag
