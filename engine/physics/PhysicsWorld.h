// PhysicsWorld: the engine's simulation, one per engine (a subsystem made on first use).
// It owns the Bullet world and every simulated shape, steps it in the Physics phase of
// each fixed step by the fixed step length, then calls trigger and collision listeners.
// No step runs at time scale 0 or fixed step 0 (the engine loop runs none), and bodies
// keep their state across such pauses.
//
// Casts see the world as it stands at the call: a collider switched off or an object
// deactivated is gone at once, and moved transforms are taken before the cast.
// A ray does not report a collider whose surface or inside holds the ray's origin, so a
// ray started at an earlier hit point moves on through what it hit.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

namespace physics_detail {
struct WorldData;
}

class PhysicsWorld final : public EngineSubsystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // The running engine's world (made if needed).
  static PhysicsWorld& Get();

  Vec3 GetGravity() const;
  void SetGravity(const Vec3& gravity);

  // The layer collision matrix: bodies on layers a and b do not touch, and triggers
  // between them stay silent. Symmetric. Casts are not affected (they use masks).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // --- Casts and overlaps ---------------------------------------------------------
  // direction need not be unit length; maxDistance may be infinity.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit& out,
               QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every collider along the ray (one hit each), nearest first. When `out` is too small
  // the nearest ones are kept and the result says it is partial.
  [[nodiscard]] QueryCount RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                 std::span<RaycastHit> out, QueryTriggers triggers = QueryTriggers::Ignore) const;
  // The segment from `from` to `to`.
  bool Linecast(const Vec3& from, const Vec3& to, uint32_t layerMask, RaycastHit& out,
                QueryTriggers triggers = QueryTriggers::Ignore) const;
  // A sphere swept along the ray; colliders it overlaps at the start are not reported.
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t layerMask,
                  RaycastHit& out, QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Colliders touching or inside the sphere, each once, into `out`. When more touch than
  // `out` holds, the first found are kept and the result says it is partial.
  [[nodiscard]] QueryCount OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> out, uint32_t layerMask,
                    QueryTriggers triggers = QueryTriggers::Ignore) const;

  // --- Stepping -------------------------------------------------------------------
  // One step of dt seconds and its callbacks; the Physics phase calls this.
  void Step(float dt);
  // Steps taken so far.
  int64_t StepCount() const;

  // Casts and overlaps made so far and the CPU time spent in them, so a tool can tell what
  // share of a frame went to queries.
  const QueryStats& Queries() const;
  void ResetQueryStats();

  // Counts for tests and tools.
  int BodyCount() const;
  int ColliderCount() const;

  physics_detail::WorldData& Data() const { return *_data; }

 private:
  Engine& _engine;
  HookId _stepHook = 0;
  HookId _interpolateHook = 0;
  std::unique_ptr<physics_detail::WorldData> _data;
};

}  // namespace eng
