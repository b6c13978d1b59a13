// Plain records and enums of the physics module: hit records, contacts, force modes and
// layer-mask helpers. Pointers inside a record are valid for the frame it was made in.
#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

// How a force or torque vector is read. Force and Acceleration act over the next step;
// Impulse and VelocityChange change the velocity at once. Acceleration and VelocityChange
// ignore the mass.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 3 };

// What a world's casts and overlaps have cost so far.
struct QueryStats {
  int64_t Queries = 0;
  double Seconds = 0.0;
};

enum class RigidbodyInterpolation { None = 0, Interpolate = 1 };

// Whether casts and overlaps see trigger colliders.
enum class QueryTriggers { Ignore = 0, Collide = 1 };

namespace layers {
inline constexpr uint32_t kAll = 0xFFFFFFFFu;
// One bit per layer: the mask of layer n.
constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
constexpr bool InMask(uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
}  // namespace layers

// What a query into the caller's buffer found: how many it wrote, and whether it met more
// than the buffer holds. A partial result is still right as far as it goes: rays keep the
// nearest hits, overlaps the first colliders found.
struct QueryCount {
  int Count = 0;
  bool Partial = false;
};

// What a ray or sphere cast met.
struct RaycastHit {
  Vec3 Point{0.f};
  Vec3 Normal{0.f};  // world space, facing the ray
  float Distance = 0.f;
  eng::Collider* Collider = nullptr;
  eng::Transform* Transform = nullptr;  // the collider's transform
  eng::Rigidbody* Rigidbody = nullptr;  // the body the collider belongs to, if any
};

// One point of contact, seen from the object that receives the callback.
struct ContactPoint {
  Vec3 Point{0.f};
  Vec3 Normal{0.f};        // points from the other collider towards this one
  float Separation = 0.f;  // negative when penetrating
  eng::Collider* ThisCollider = nullptr;
  eng::Collider* OtherCollider = nullptr;
};

// A collision as seen by one of its two sides. Contacts point into a buffer that lives
// until the callback returns.
struct Collision {
  eng::Collider* OtherCollider = nullptr;
  eng::Rigidbody* OtherRigidbody = nullptr;  // null for static geometry
  eng::GameObject* OtherObject = nullptr;
  Vec3 RelativeVelocity{0.f};  // this side's velocity minus the other's, before the step
  std::span<const ContactPoint> Contacts;
};

}  // namespace eng
