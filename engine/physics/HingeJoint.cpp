/*
 * Builds a Bullet hinge from limits in degrees and reads its angle back. Setters drop the built
 * constraint through SettingsChanged, so the next Build picks up the new values. Bullet's angle
 * has the opposite sign, so both GetAngle and Build negate.
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void HingeJoint::SetUseLimits(bool use) {
  _useLimits = use;
  SettingsChanged();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
  _min = std::min(minDegrees, maxDegrees);
  _max = std::max(minDegrees, maxDegrees);
  SettingsChanged();
}

float HingeJoint::GetAngle() const {
  // Without a built constraint there is nothing to measure, so the angle reads 0.
  if (!IsActive()) return 0.f;
  auto* hinge = static_cast<btHingeConstraint*>(Data()->Constraint.get());
  return -hinge->getHingeAngle() * kRad2Deg;
}

void HingeJoint::Describe(Fields& f) {
  Joint::Describe(f);
  f.Field("useLimits", _useLimits);
  f.Field("min", _min);
  f.Field("max", _max);
}

void HingeJoint::Build(physics_detail::JointData& data) {
  // Bullet turns hinges about the frame's z axis.
  const Quat frame = WorldFrame(_axis, Vec3(0.f, 1.f, 0.f)) * AngleAxis(90.f, axis::Up);
  data.SetFrames(WorldAnchor(), frame);
  btRigidBody& b = data.RigidB() ? *data.RigidB() : btTypedConstraint::getFixedBody();
  auto hinge = std::make_unique<btHingeConstraint>(*data.RigidA(), b, data.FrameA(), data.FrameB());
  // Negating swaps the ends: limits of -10 and 45 degrees go in as low -45 and high 10, in
  // radians.
  if (_useLimits) hinge->setLimit(-_max * kDeg2Rad, -_min * kDeg2Rad, 0.9f, 0.3f, 1.f);
  data.Constraint = std::move(hinge);
}

}  // namespace eng
