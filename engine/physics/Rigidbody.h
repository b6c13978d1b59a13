// Rigidbody: puts its object under simulation. Colliders on the object and on its
// children (down to the next Rigidbody) form the body's shape. Dynamic bodies write their
// pose to the transform after each step; kinematic bodies follow the transform (or
// MovePosition/MoveRotation) and push dynamic ones without being pushed.
//
// Units: metres, kilograms, seconds. Angular velocities are degrees per second; torques
// in Force and Impulse modes are N·m and N·m·s, in Acceleration and VelocityChange modes
// degrees per second squared and degrees per second.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;

namespace physics_detail {
struct Body;
struct WorldData;
}  // namespace physics_detail

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // --- Settings ---
  float GetMass() const { return _mass; }
  void SetMass(float kilograms);
  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);
  bool GetUseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  // Linear and angular drag: the velocity loses drag × velocity per second.
  float GetDrag() const { return _drag; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  RigidbodyInterpolation GetInterpolation() const { return _interpolation; }
  // Interpolate: between steps the transform shows the pose blended from the last two
  // steps (for drawing; casts always see the stepped pose).
  void SetInterpolation(RigidbodyInterpolation mode) { _interpolation = mode; }
  float GetMaxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float degreesPerSecond);
  // Bodies sharing a non-zero group never touch each other (a ragdoll's limbs); 0: no group.
  uint32_t GetCollisionGroup() const { return _collisionGroup; }
  void SetCollisionGroup(uint32_t group);
  // Centre of mass in the object's local space. Until set, it is worked out from the
  // colliders (their centres weighted by volume).
  Vec3 GetCenterOfMass() const;
  void SetCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();
  Vec3 GetWorldCenterOfMass() const;

  // --- State ---
  Vec3 GetVelocity() const;
  void SetVelocity(const Vec3& metresPerSecond);
  Vec3 GetAngularVelocity() const;
  void SetAngularVelocity(const Vec3& degreesPerSecond);
  // The velocity of a world point carried by the body.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;
  Vec3 GetPosition() const;
  Quat GetRotation() const;

  // --- Forces ---
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  // A push away from `centre` of strength × (1 − distance / radius), measured to the
  // body's centre of mass; nothing beyond the radius (radius 0: full strength anywhere).
  // upwardsModifier lowers the centre by that many metres for the direction only, so
  // bodies are thrown upwards more.
  void AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);

  // --- Sleeping ---
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // --- Kinematic movement (taken at the next step; on a dynamic body it teleports) ---
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 private:
  friend struct physics_detail::WorldData;
  friend class PhysicsWorld;
  void ApplyMassProps();
  void ApplyDamping(float dt);
  void ApplyGravity();

  float _mass = 1.f;
  bool _isKinematic = false;
  bool _useGravity = true;
  float _drag = 0.f;
  float _angularDrag = 0.05f;
  RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
  float _maxAngularVelocity = 7.f * kRad2Deg;
  uint32_t _collisionGroup = 0;
  bool _customCenterOfMass = false;
  Vec3 _centerOfMass{0.f};
  // Held while the body is out of the world, applied when it enters.
  Vec3 _velocity{0.f};
  Vec3 _angularVelocity{0.f};
  bool _hasMovePosition = false, _hasMoveRotation = false;
  Vec3 _movePosition{0.f};
  Quat _moveRotation{1.f, 0.f, 0.f, 0.f};
  float _dampingDt = -1.f;
  physics_detail::Body* _body = nullptr;
};

}  // namespace eng
