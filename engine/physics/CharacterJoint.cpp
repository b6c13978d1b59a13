#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void CharacterJoint::SetSwingAxis(const Vec3& local) {
  _swingAxis = local;
  SettingsChanged();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
  _lowTwist = std::min(lowDegrees, highDegrees);
  _highTwist = std::max(lowDegrees, highDegrees);
  SettingsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
  _swing1 = std::abs(swing1Degrees);
  _swing2 = std::abs(swing2Degrees);
  SettingsChanged();
}

void CharacterJoint::Describe(Fields& f) {
  Joint::Describe(f);
  f.Field("swingAxis", _swingAxis);
  f.Field("lowTwistLimit", _lowTwist);
  f.Field("highTwistLimit", _highTwist);
  f.Field("swing1Limit", _swing1);
  f.Field("swing2Limit", _swing2);
}

void CharacterJoint::Build(physics_detail::JointData& data) {
  // The cone-twist constraint only knows a symmetric twist range, so the connected
  // frame is turned to the middle of [low, high] and the span is half its width.
  const float mid = 0.5f * (_lowTwist + _highTwist) * kDeg2Rad;
  const float span = std::max(0.5f * (_highTwist - _lowTwist) * kDeg2Rad, 1e-3f);
  const Quat frame = WorldFrame(_axis, _swingAxis);
  data.SetFrames(WorldAnchor(), frame);
  data.FrameRotB = data.FrameRotB * AngleAxis(mid * kRad2Deg, axis::Right);
  btConeTwistConstraint* c = nullptr;
  if (data.RigidB()) {
    data.Constraint = std::make_unique<btConeTwistConstraint>(*data.RigidA(), *data.RigidB(), data.FrameA(), data.FrameB());
  } else {
    data.Constraint = std::make_unique<btConeTwistConstraint>(*data.RigidA(), btTypedConstraint::getFixedBody(), data.FrameA(), data.FrameB());
  }
  c = static_cast<btConeTwistConstraint*>(data.Constraint.get());
  // Bullet's first swing span turns about the frame's z, the second about its y.
  c->setLimit(std::max(_swing2 * kDeg2Rad, 1e-3f), std::max(_swing1 * kDeg2Rad, 1e-3f), span, 0.9f, 0.3f, 1.f);
}

}  // namespace eng
