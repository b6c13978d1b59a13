// Physics: the game-facing calls on the running engine's physics world (casts, overlaps,
// the layer matrix, gravity). Each forwards to PhysicsWorld::Get().
#pragma once

#include <limits>

#include "engine/physics/PhysicsWorld.h"

namespace eng {

// Static shorthand that holds no state, so a call acts on the world PhysicsWorld::Get() returns at
// that moment. Queries pass QueryTriggers::Ignore unless the caller says otherwise. Single-hit
// casts fill one RaycastHit and return a bool, while RaycastAll and OverlapSphere write into a
// span the caller owns and return a QueryCount.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit& out,
                      QueryTriggers triggers = QueryTriggers::Ignore) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, out, triggers);
  }
  // The span cannot grow, so its size is chosen before the call; dropping the returned QueryCount
  // draws a compiler warning.
  [[nodiscard]] static QueryCount RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                        std::span<RaycastHit> out, QueryTriggers triggers = QueryTriggers::Ignore) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, out, triggers);
  }
  static bool Linecast(const Vec3& from, const Vec3& to, uint32_t layerMask, RaycastHit& out,
                       QueryTriggers triggers = QueryTriggers::Ignore) {
    return PhysicsWorld::Get().Linecast(from, to, layerMask, out, triggers);
  }
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t layerMask,
                         RaycastHit& out, QueryTriggers triggers = QueryTriggers::Ignore) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, out, triggers);
  }
  // Here the output span comes before the layer mask, the reverse of the casts' order.
  [[nodiscard]] static QueryCount OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> out, uint32_t layerMask,
                           QueryTriggers triggers = QueryTriggers::Ignore) {
    return PhysicsWorld::Get().OverlapSphere(centre, radius, out, layerMask, triggers);
  }
  // Two arguments switch the pair off; pass false to let the layers interact again. The world
  // keeps 32 rows of 32 bits, so layers run from 0 to 31.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }
  static bool GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }
  static Vec3 GetGravity() { return PhysicsWorld::Get().GetGravity(); }
  static void SetGravity(const Vec3& g) { PhysicsWorld::Get().SetGravity(g); }
};

}  // namespace eng
