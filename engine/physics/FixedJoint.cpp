/*
 * Locks two bodies together with a Bullet fixed constraint, whose frames must be set before it is
 * created.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void FixedJoint::Build(physics_detail::JointData& data) {
  data.SetFrames(WorldAnchor(), GetTransform()->GetRotation());
  // With no second body, the joint holds the first one to the world.
  btRigidBody& b = data.RigidB() ? *data.RigidB() : btTypedConstraint::getFixedBody();
  data.Constraint = std::make_unique<btFixedConstraint>(*data.RigidA(), b, data.FrameA(), data.FrameB());
}

}  // namespace eng
