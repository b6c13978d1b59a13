// GcWeapon: the rifle the hero holds in this level (the assault rifle on levels that ask
// for it) and its stats, read through GcUpgrades. One per level scope.
#pragma once

#include "game/economy/IGcWeapon.h"

namespace eng {
class Injector;
}

namespace game {

class IGcUpgrades;
struct GameProfile;
struct LevelSettings;
struct WeaponsConfig;

class GcWeapon final : public IGcWeapon {
 public:
  // Needs IGcUpgrades, LevelSettings, GameProfile, WeaponsConfig.
  void Inject(eng::Injector& in);

  bool CanShot() const override { return _canShot; }
  EWeapon CurrentWeapon() const override;
  const HeroWeaponConfig* WeaponConfig() const override;
  float GetRecoilAngle() const override;
  bool IsLateUpdateShots() const override;
  void SetFireBlock(bool state) override { _canShot = !state; }
  int GetAmmo() const override;
  int GetDamage() const override;
  float GetFireRate() const override;
  float GetReloadTime() const override;
  float GetMaxZoom() const override;
  float GetRange() const override;
  float GetStability() const override;

 private:
  IGcUpgrades* _gcUpgrades = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  GameProfile* _gameProfile = nullptr;
  const WeaponsConfig* _weaponsConfig = nullptr;
  bool _canShot = true;
};

}  // namespace game
