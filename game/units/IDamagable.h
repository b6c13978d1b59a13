// The damage contract between what shoots and what can be shot. A bullet calls
// TakeDamage on the collider's owner with its ray hit and its whole damage; the receiver
// alone decides what the hit does.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

class IDamagable {
 public:
  virtual ~IDamagable() = default;
  virtual void TakeDamage(const eng::RaycastHit& hit, int damage) = 0;
};

// Damage from a blast centred at origin; the exploding object picks the force and delay.
class IExplosiveDamagable {
 public:
  virtual ~IExplosiveDamagable() = default;
  virtual void TakeExplodeDamage(const eng::Vec3& origin, int damage, float force, float delay) = 0;
};

// Asked before a shot is fired: would a hit of `damage` here kill the level's last target?
// Each answer must follow the receiver's own damage rule exactly.
class IFinalShotCheckable {
 public:
  virtual ~IFinalShotCheckable() = default;
  virtual bool IsFinalShotOnLevel(int damage) const = 0;
};

}  // namespace game
