/*
 * Drives one Bullet body from the component's settings and calls. OnEnable hands the component to
 * the shared WorldData, and OnDisable and the destructor take it out again. Much of the code turns
 * on _body: while it is null, mass and gravity settings are just stored, velocities are held in
 * members and forces do nothing. With a body, calls go to Bullet directly, and reads of the pose
 * first take in moved transforms. A kinematic body ignores forces and velocity changes, and its
 * moves are stored for a step to pick up.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {
// Reads of the body's pose first place it where its transforms are.
void TakeMovedTransforms(physics_detail::Body& body) { PhysicsWorld::Get().Data().SyncNow(body); }
// A kinematic body's velocity is what the steps derive from its moves, so once asked for,
// the body takes part in every step.
void NoteVelocityRead(physics_detail::Body& body, bool kinematic) {
  // A dynamic body's velocity is Bullet's own state, so reading it needs no mark.
  if (kinematic) body.VelocityRead = true;
}
}  // namespace

Rigidbody::Rigidbody() = default;

// Covers a component destroyed while its body is still in the world. The world is looked up rather
// than fetched with Get, which would make a new one during shutdown.
Rigidbody::~Rigidbody() {
  if (_body && Engine::Exists())
    if (auto* w = Engine::Get().FindSubsystem<PhysicsWorld>()) w->Data().RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Data().AddRigidbody(*this); }
void Rigidbody::OnDisable() {
  if (_body) PhysicsWorld::Get().Data().RemoveRigidbody(*this);
}

// The centre of mass, the held velocities and the pending moves are not among the described
// fields.
void Rigidbody::Describe(Fields& f) {
  f.Field("mass", _mass);
  f.Field("drag", _drag);
  f.Field("angularDrag", _angularDrag);
  f.Field("useGravity", _useGravity);
  f.Field("isKinematic", _isKinematic);
  f.Field("interpolation", _interpolation);
  f.Field("maxAngularVelocity", _maxAngularVelocity);
  f.Field("collisionGroup", _collisionGroup);
}

// --- Settings -------------------------------------------------------------------------
void Rigidbody::SetMass(float kilograms) {
  // The floor keeps the mass above zero, because Bullet takes a mass of 0 to mean a body that
  // cannot move.
  _mass = std::max(kilograms, 1e-6f);
  if (_body) ApplyMassProps();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  if (!_body) return;
  // This pointer is used again after RefreshRigidbody, so that call has to keep the same
  // btRigidBody.
  btRigidBody* body = _body->Rigid();
  PhysicsWorld::Get().Data().RefreshRigidbody(*this);
  if (!kinematic) {
    // The velocity Bullet derived from the kinematic moves is not the body's to keep.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->activate(true);
  }
}

void Rigidbody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  if (_body) ApplyGravity();
}

void Rigidbody::SetCollisionGroup(uint32_t group) {
  _collisionGroup = group;
  // Pairs already in the broadphase are dropped at the next step.
  if (Engine::Exists())
    if (auto* w = Engine::Get().FindSubsystem<PhysicsWorld>()) w->Data().FilterDirty = true;
}

void Rigidbody::SetDrag(float drag) {
  _drag = std::max(drag, 0.f);
  // No step has a length of -1, so this marks the damping held by Bullet as out of date until
  // ApplyDamping runs again.
  _dampingDt = -1.f;
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::max(drag, 0.f);
  _dampingDt = -1.f;
}

void Rigidbody::SetMaxAngularVelocity(float degreesPerSecond) { _maxAngularVelocity = std::max(degreesPerSecond, 0.f); }

Vec3 Rigidbody::GetCenterOfMass() const { return _centerOfMass; }

void Rigidbody::SetCenterOfMass(const Vec3& local) {
  // The flag tells a centre set by hand from one worked out from the colliders, so it is set
  // before the compound is rebuilt.
  _customCenterOfMass = true;
  _centerOfMass = local;
  if (_body) PhysicsWorld::Get().Data().RebuildCompound(*_body);
}

void Rigidbody::ResetCenterOfMass() {
  _customCenterOfMass = false;
  if (_body) PhysicsWorld::Get().Data().RebuildCompound(*_body);
}

Vec3 Rigidbody::GetWorldCenterOfMass() const {
  if (_body) TakeMovedTransforms(*_body);
  if (_body) return FromBt(_body->Rigid()->getCenterOfMassPosition());
  return GetTransform()->TransformPoint(_centerOfMass);
}

// Brings mass, inertia, collision flags, activation and gravity in line with _mass and
// _isKinematic. Needs a non-null _body, which callers check first.
void Rigidbody::ApplyMassProps() {
  btRigidBody* body = _body->Rigid();
  if (_isKinematic) {
    body->setMassProps(0.f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = body->getCollisionShape();
    // An empty shape has no volume to take inertia from. A mass of 2 then gets 0.2 about each
    // axis, so torques still turn the body at a finite rate.
    if (shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) shape->calculateLocalInertia(_mass, inertia);
    else inertia = btVector3(_mass, _mass, _mass) * 0.1f;  // no colliders: a small solid lump
    body->setMassProps(_mass, inertia);
  }
  // setMassProps(0) marks the body static; a kinematic body must stay in the moving list.
  int flags = body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
  if (_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  body->updateInertiaTensor();
  if (_isKinematic) {
    body->setActivationState(DISABLE_DEACTIVATION);
  } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
    // Bullet's setActivationState does not replace DISABLE_DEACTIVATION, so a body that was
    // kinematic has to be forced out of it or it could never fall asleep.
    body->forceActivationState(ACTIVE_TAG);
    body->activate(true);
  }
  // Comes after setMassProps because Bullet's setGravity turns the acceleration into a force with
  // the mass the body has at that moment.
  ApplyGravity();
}

// The flag and the value go together: without BT_DISABLE_WORLD_GRAVITY, Bullet would put the
// world's gravity back on the body when it is added or when the world's gravity changes.
void Rigidbody::ApplyGravity() {
  btRigidBody* body = _body->Rigid();
  if (_useGravity && !_isKinematic) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(PhysicsWorld::Get().Data().World->getGravity());
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
}

// Solving (1 - d)^dt = 1 / (1 + drag·dt) gives d = 1 - (1 + drag·dt)^(-1/dt). With drag 1 and dt
// 0.02, d is about 0.63, and each step keeps 1 / 1.02, about 98%, of the velocity. The result
// holds for this dt only, hence the stored _dampingDt. dt must be above 0.
void Rigidbody::ApplyDamping(float dt) {
  // Bullet scales velocity by (1 - d)^dt per step; drag asks for 1 / (1 + drag·dt).
  const auto toBullet = [dt](float drag) {
    if (drag <= 0.f) return 0.f;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
  };
  _body->Rigid()->setDamping(toBullet(_drag), toBullet(_angularDrag));
  _dampingDt = dt;
}

// --- State -------------------------------------------------------------------------
Vec3 Rigidbody::GetVelocity() const {
  if (!_body) return _velocity;
  NoteVelocityRead(*_body, _isKinematic);
  return FromBt(_body->Rigid()->getLinearVelocity());
}

// Without a body the value is held, even for a kinematic component. With one, a kinematic body
// ignores the call, and a zero velocity does not wake a sleeping body.
void Rigidbody::SetVelocity(const Vec3& v) {
  if (!_body) {
    _velocity = v;
    return;
  }
  if (_isKinematic) return;
  _body->Rigid()->setLinearVelocity(ToBt(v));
  if (glm::dot(v, v) > 0.f) _body->Rigid()->activate(true);
}

Vec3 Rigidbody::GetAngularVelocity() const {
  if (!_body) return _angularVelocity;
  NoteVelocityRead(*_body, _isKinematic);
  // Bullet works in radians per second and this class in degrees, so 1 rad/s reads as about 57.3.
  return FromBt(_body->Rigid()->getAngularVelocity()) * kRad2Deg;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!_body) {
    _angularVelocity = w;
    return;
  }
  if (_isKinematic) return;
  _body->Rigid()->setAngularVelocity(ToBt(w * kDeg2Rad));
  if (glm::dot(w, w) > 0.f) _body->Rigid()->activate(true);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  if (!_body) return _velocity;
  TakeMovedTransforms(*_body);
  NoteVelocityRead(*_body, _isKinematic);
  const btRigidBody* body = _body->Rigid();
  // Bullet wants the point as an offset from the centre of mass in world axes, and adds the spin's
  // cross product with it to the linear velocity.
  return FromBt(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

Vec3 Rigidbody::GetPosition() const {
  if (!_body) return GetTransform()->GetPosition();
  TakeMovedTransforms(*_body);
  const btTransform& wt = _body->Rigid()->getWorldTransform();
  // Bullet's origin is the centre of mass, not the object's pivot, so the scaled and rotated
  // offset is taken off. Unrotated, with a local centre of (0, 1, 0), a scale of 2 and a body at
  // (0, 5, 0), the position is (0, 3, 0).
  return FromBt(wt.getOrigin()) - FromBt(wt.getRotation()) * (_centerOfMass * GetTransform()->GetLossyScale());
}

Quat Rigidbody::GetRotation() const {
  if (_body) TakeMovedTransforms(*_body);
  return _body ? FromBt(_body->Rigid()->getWorldTransform().getRotation()) : GetTransform()->GetRotation();
}

// --- Forces ------------------------------------------------------------------------
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!_body || _isKinematic) return;
  btRigidBody* body = _body->Rigid();
  const btVector3 f = ToBt(force);
  // For a mass of 2 and a value of 10: Force accelerates by 5 m/s², Acceleration applies 20 N to
  // reach 10 m/s², Impulse adds 5 m/s at once and VelocityChange adds 10 m/s.
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    case ForceMode::Acceleration: body->applyCentralForce(f * _mass); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f); break;
  }
  // Bullet does not move a sleeping body, so without this the push would have no visible effect.
  body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) { AddForce(GetRotation() * localForce, mode); }

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!_body || _isKinematic) return;
  btRigidBody* body = _body->Rigid();
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
      // An angular acceleration whatever the inertia: the torque that gives it.
      const btVector3 alpha = t * kDeg2Rad;
      // Bullet multiplies the torque by the inverse inertia when it steps, so multiplying by the
      // inertia here cancels it out.
      body->applyTorque(body->getInvInertiaTensorWorld().inverse() * alpha);
      break;
    }
    case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + t * kDeg2Rad); break;
  }
  body->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) { AddTorque(GetRotation() * localTorque, mode); }

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!_body || _isKinematic) return;
  TakeMovedTransforms(*_body);
  btRigidBody* body = _body->Rigid();
  // The lever arm runs from the centre of mass in world axes, which is why moved transforms are
  // taken in first.
  const btVector3 rel = ToBt(worldPoint) - body->getCenterOfMassPosition();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body->applyForce(f, rel); break;
    case ForceMode::Acceleration: body->applyForce(f * _mass, rel); break;
    case ForceMode::Impulse: body->applyImpulse(f, rel); break;
    // Scaling by the mass makes the linear change equal f, while the spin still depends on the
    // body's inertia.
    case ForceMode::VelocityChange: body->applyImpulse(f * _mass, rel); break;
  }
  body->activate(true);
}

void Rigidbody::AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier, ForceMode mode) {
  if (!_body || _isKinematic) return;
  const Vec3 com = GetWorldCenterOfMass();
  const float distance = glm::length(com - centre);
  if (radius > 0.f && distance > radius) return;
  // With strength 100 and radius 10, a body 4 m away gets a falloff of 0.6 and a push of 60. A
  // negative radius acts like 0.
  const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
  // A body 3 m to the side with upwardsModifier 4 is pushed along 0.6 sideways and 0.8 up, though
  // its falloff still uses the 3 m.
  Vec3 dir = SafeNormalize(com - (centre - axis::Up * upwardsModifier));
  // A body exactly at the lowered centre has no direction of its own, so it goes straight up.
  if (glm::dot(dir, dir) == 0.f) dir = axis::Up;
  AddForce(dir * (strength * falloff), mode);
}

// --- Sleeping ------------------------------------------------------------------------
void Rigidbody::Sleep() {
  if (!_body || _isKinematic) return;
  btRigidBody* body = _body->Rigid();
  // The velocities are cleared first, or the body would carry on with its old motion when woken.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (_body) _body->Rigid()->activate(true);
}

// A kinematic body never sleeps; one the step cannot see is only left out of it.
bool Rigidbody::IsSleeping() const {
  return _body && !_isKinematic && _body->Rigid()->getActivationState() == ISLAND_SLEEPING;
}

// --- Kinematic movement -------------------------------------------------------------
void Rigidbody::MovePosition(const Vec3& position) {
  if (_isKinematic) {
    // Only the latest target is kept: a second call before the step replaces the first.
    _movePosition = position;
    _hasMovePosition = true;
    return;
  }
  GetTransform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (_isKinematic) {
    _moveRotation = glm::normalize(rotation);
    _hasMoveRotation = true;
    return;
  }
  GetTransform()->SetRotation(rotation);
}

}  // namespace eng
