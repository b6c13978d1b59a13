// IEnemyWeapons: the rifle a soldier fights with; none for an unarmed soldier.
#pragma once

namespace game {

class IWeapon;

class IEnemyWeapons {
 public:
  virtual ~IEnemyWeapons() = default;
  virtual IWeapon* Current() const = 0;
};

}  // namespace game
