// Interfaces a component implements to hear about triggers and collisions of the
// colliders on its object (or on the colliders of its Rigidbody). The physics world calls
// them after each step, in the fixed-step part of the frame.
#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace eng {

class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  // `other` began or stopped overlapping one of this object's colliders; one of the two
  // is a trigger.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
};

class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  // First step with contact between one of this object's colliders and another.
  virtual void OnCollisionEnter(const Collision& collision) {}
  // First step without that contact.
  virtual void OnCollisionExit(const Collision& collision) {}
};

}  // namespace eng
