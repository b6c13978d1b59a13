// Weapon: a soldier's rifle. Aim picks an offset from the target, perpendicular to the
// line of fire, inside the hit or the miss band of WeaponsConfig; Fire sends one enemy
// bullet at the target plus that offset. A miss bullet's mask leaves out the hero's
// layer, so it cannot touch the hero however close it passes.
#pragma once

#include "game/gameplay/Dropable.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

class EnemyBulletsPool;
struct EnemyWeaponConfig;
struct WeaponsConfig;

class Weapon : public Dropable, public IWeapon {
 public:
  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;

  eng::Transform* LeftHandIkTarget() const override { return _leftHandIkTarget.Get(); }
  void Aim(eng::Transform* target, bool toMiss) override;
  void Fire() override;
  void SetActive(bool active) override;
  void Drop() override { Dropable::Drop(); }

  const eng::Vec3& TargetOffset() const { return _targetOffset; }
  // For rifles wired by hand.
  void SetBulletSpawnPoint(eng::Transform* muzzle) { _bulletSpawnPoint.Reset(muzzle); }
  bool ToMiss() const { return _toMiss; }

 private:
  eng::Handle<eng::Transform> _bulletSpawnPoint;
  eng::Handle<eng::ParticleSystem> _muzzleFlash;
  eng::Handle<eng::Transform> _leftHandIkTarget;
  EnemyBulletsPool* _enemyBulletsPool = nullptr;
  const EnemyWeaponConfig* _enemyWeaponConfig = nullptr;
  const WeaponsConfig* _weaponsConfig = nullptr;
  eng::Handle<eng::Transform> _target;
  bool _toMiss = false;
  eng::Vec3 _targetOffset{0.f};
};

}  // namespace game
