// IDropable: something a unit lets fall when it dies. IWeapon: an enemy's (or ally's)
// rifle: aimed at a target to hit or to miss, then fired one bullet at a time.
#pragma once

namespace eng {
class Transform;
}

namespace game {

class IDropable {
 public:
  virtual ~IDropable() = default;
  virtual void Drop() = 0;
};

class IWeapon : public virtual IDropable {
 public:
  // Where the holder's left hand goes.
  virtual eng::Transform* LeftHandIkTarget() const = 0;
  virtual void Aim(eng::Transform* target, bool toMiss) = 0;
  virtual void Fire() = 0;
  virtual void SetActive(bool active) = 0;
};

}  // namespace game
