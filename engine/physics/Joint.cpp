/*
 * Holds the settings shared by the joint kinds and ties a joint's life to the physics world.
 * Enabling registers the joint and disabling removes it, while each setter stores its value and
 * drops the built data. WorldAnchor and WorldFrame turn the local settings into the world pose
 * that a kind's Build starts from.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Joint::Joint() = default;

Joint::~Joint() {
  // The engine or its physics world may already be gone at destruction, so both are looked up
  // rather than assumed.
  if ((_wanted || _data) && Engine::Exists())
    if (auto* w = Engine::Get().FindSubsystem<PhysicsWorld>()) w->Data().RemoveJoint(*this);
}

Rigidbody* Joint::GetConnectedBody() const { return _connectedBody.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  SettingsChanged();
}

void Joint::SetAnchor(const Vec3& local) {
  _anchor = local;
  SettingsChanged();
}

void Joint::SetAxis(const Vec3& local) {
  _axis = local;
  SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
  _enableCollision = enable;
  SettingsChanged();
}

// Rebuilt at the next step from the poses of that moment.
void Joint::SettingsChanged() { _data.reset(); }

void Joint::OnEnable() { PhysicsWorld::Get().Data().AddJoint(*this); }
void Joint::OnDisable() { PhysicsWorld::Get().Data().RemoveJoint(*this); }

void Joint::Describe(Fields& f) {
  f.Field("connectedBody", _connectedBody);
  f.Field("anchor", _anchor);
  f.Field("axis", _axis);
  f.Field("enableCollision", _enableCollision);
}

Vec3 Joint::WorldAnchor() const { return GetTransform()->TransformPoint(_anchor); }

Quat Joint::WorldFrame(const Vec3& primary, const Vec3& secondary) const {
  const Transform* t = GetTransform();
  Vec3 x = SafeNormalize(t->TransformDirection(primary));
  if (glm::dot(x, x) == 0.f) x = axis::Right;
  Vec3 y = t->TransformDirection(secondary);
  y = y - x * glm::dot(x, y);
  // With x and secondary parallel nothing is left to normalize, so a world axis steps in: x = (0,
  // 1, 0) has |x.y| = 1, which picks Forward over Up.
  if (glm::dot(y, y) < 1e-8f) y = std::abs(x.y) < 0.9f ? axis::Up - x * x.y : axis::Forward - x * x.z;
  y = glm::normalize(y);
  const Vec3 z = glm::cross(x, y);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace eng
