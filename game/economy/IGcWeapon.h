// IGcWeapon: the stats of the rifle in hand during one level. Implemented by GcWeapon.
#pragma once

#include "game/config/EWeapon.h"

namespace game {

struct HeroWeaponConfig;

class IGcWeapon {
 public:
  virtual ~IGcWeapon() = default;
  virtual bool CanShot() const = 0;
  virtual EWeapon CurrentWeapon() const = 0;
  virtual const HeroWeaponConfig* WeaponConfig() const = 0;  // null for a rifle the table lacks
  virtual float GetRecoilAngle() const = 0;
  virtual bool IsLateUpdateShots() const = 0;
  virtual void SetFireBlock(bool state) = 0;
  virtual int GetAmmo() const = 0;
  virtual int GetDamage() const = 0;
  virtual float GetFireRate() const = 0;  // shots per minute
  virtual float GetReloadTime() const = 0;  // seconds
  virtual float GetMaxZoom() const = 0;
  virtual float GetRange() const = 0;
  virtual float GetStability() const = 0;
};

}  // namespace game
