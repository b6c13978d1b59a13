/*
 * Enemy fire in two steps: Aim picks a target and a random sideways offset, and Fire sends a
 * pooled bullet towards the target's current position plus that offset. Shots fired between two
 * Aim calls therefore share one offset and one hit-or-miss type, while still following a moving
 * target.
 */
#include "game/gameplay/Weapon.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/config/EnemyWeaponConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/gameplay/Bullet.h"
#include "game/props/SoundController.h"

namespace game {

void Weapon::Inject(eng::Injector& in) {
  Dropable::Inject(in);
  _enemyBulletsPool = in.Get<EnemyBulletsPool>();
  _enemyWeaponConfig = in.Get<EnemyWeaponConfig>();
  _weaponsConfig = in.Get<WeaponsConfig>();
}

void Weapon::Describe(eng::Fields& f) {
  Dropable::Describe(f);
  f.Field("_bulletSpawnPoint", _bulletSpawnPoint);
  f.Field("_muzzleFlash", _muzzleFlash);
  f.Field("_leftHandIkTarget", _leftHandIkTarget);
}

void Weapon::Aim(eng::Transform* target, bool toMiss) {
  _target = target;
  _toMiss = toMiss;
  // Cleared before the guard, so without a config Fire still works and shoots straight at the
  // target.
  _targetOffset = eng::Vec3(0.f);
  eng::Transform* spawn = _bulletSpawnPoint.Get();
  if (!target || !spawn || !_weaponsConfig) return;
  const eng::Vec2 band = toMiss ? _weaponsConfig->MissCameraRange : _weaponsConfig->HitCameraRange;
  const eng::Vec3 d = spawn->GetPosition() - target->GetPosition();
  // Perpendicular to the line of fire. Turning it about that line by a random angle spreads shots
  // around the target, not nearer or farther along the line.
  const eng::Vec3 side = eng::SafeNormalize(glm::cross(d, eng::axis::Up));
  const float degrees = static_cast<float>(eng::Random::Range(0, 360));
  const eng::Vec3 n = eng::SafeNormalize(eng::AngleAxis(degrees, eng::SafeNormalize(d)) * side);
  // The band holds the smallest and largest offset: for 1 to 3, a random value of 0.5 gives 2
  // units.
  _targetOffset = n * (band.x + eng::Random::Value() * (band.y - band.x));
}

void Weapon::Fire() {
  eng::Transform* spawn = _bulletSpawnPoint.Get();
  eng::Transform* target = _target.Get();
  if (!spawn || !target || !_enemyBulletsPool) return;
  const eng::Vec3 from = spawn->GetPosition();
  const eng::Vec3 dir = eng::SafeNormalize(target->GetPosition() + _targetOffset - from);
  // Without a weapon record the bullet is still spawned, with zero damage.
  const int damage = _enemyWeaponConfig ? _enemyWeaponConfig->Damage : 0;
  _enemyBulletsPool->Spawn(from, dir, _toMiss ? EBulletType::AntiHeroMiss : EBulletType::AntiHeroHit, damage);
  if (eng::ParticleSystem* flash = _muzzleFlash.Get()) flash->Play();
  // The report, from the sound beside the muzzle (as the hero's rifles do).
  if (auto* sound = spawn->GetGameObject()->GetComponent<SoundController>()) sound->PlaySound();
}

void Weapon::SetActive(bool active) { GetGameObject()->SetActive(active); }

}  // namespace game
