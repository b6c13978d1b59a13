// What the prototype's characters, props and scripted steps share: the body parts and
// poses, and the two roles an object can play — something a projectile or a blast can
// hurt (IDamageable) and something that can be aimed at (IAimTarget).
#pragma once

#include <string>

#include "engine/math/Math.h"

namespace eng {
class Transform;
}

namespace game::proto {

enum class ECharacterPart : int { Body = 0, Head = 1 };
// The pose an enemy aims in; None asks for a random one of the other three.
enum class EEnemyAimType : int { None = 0, Sit = 1, Stand = 2, Crouch = 3 };
enum class ERunningType : int { Forward = 0, ForwardLeft = 1 };
enum class ECrouchWalkType : int { Standing = 0, Crouching = 1 };
enum class EAnimatorState : int { None = 0, IdleOrMove = 1, AimSit = 2, AimStand = 3, Crouching = 4, AimCrouch = 5, Emerging = 6, Move = 7 };

const char* ECharacterPartName(ECharacterPart part);
const char* EAnimatorStateName(EAnimatorState state);

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void TakeExplosionDamage(const eng::Vec3& force) = 0;
  virtual void TakeShootDamage(const eng::Vec3& hitPos, const eng::Vec3& hitDir) = 0;
  virtual eng::Vec3 Position() const = 0;
  virtual int Layer() const = 0;
  virtual std::string Name() const = 0;
  // A part of a character's body (enemy projectiles pass through those).
  virtual bool IsCharacterPart() const { return false; }
};

class IAimTarget {
 public:
  virtual ~IAimTarget() = default;
  virtual eng::Transform* AimPoint() const = 0;
  virtual std::string Name() const = 0;
};

}  // namespace game::proto
