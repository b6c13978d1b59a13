// Bullet: one pooled projectile. It flies in a straight line at constant speed and casts
// one ray a frame, after all updates, over the distance it covers. On contact it hands the
// ray hit and its damage to whatever can take damage (each agent once, through the first
// of its parts it meets), shows the impact, and stops or passes on by the layer it struck.
// Hero bullets fly on the real clock, so they keep going while the game is slowed or
// frozen; enemy bullets slow and stop with game time. A bullet that meets nothing goes
// back to its pool once it has flown kMaxFlightDistance.
//
// The three bullet families share one pool shape (BulletPool); each is its own class so a
// scope can bind all three.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/ComponentPool.h"
#include "engine/di/Injector.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/config/ConfigEnums.h"
#include "game/core/Layers.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class BulletPool;
class IAgentFacade;
class IDamagable;
class IDecalSpawner;
class IEffectsSpawner;
class IGcWeapon;
struct GameplayConfig;
struct WeaponsConfig;

class Bullet : public eng::Component, public eng::IInjectable {
 public:
  // Far past the longest final-shot check (500 m): a bullet that has hit nothing by then
  // never will, and goes back to its pool instead of piling up over the level.
  static constexpr float kMaxFlightDistance = 2000.f;

  // Reset on every spawn; the spawner may set them before the bullet flies.
  EEffect ForceHitFx = EEffect::None;  // spawned at every contact point
  eng::Vec3 ForceHitFxOffset{0.f};
  bool ForceEnemyIsConsumed = false;  // stop at the first agent touched
  bool ForceDontMiss = false;         // no out-of-range miss roll
  float Speed = 0.f;                  // metres per second

  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;
  void OnLateUpdate() override;

  // Called by the pool on every spawn: the bullet starts afresh from `position`.
  void Pool(BulletPool* pool, const eng::Vec3& position, const eng::Vec3& direction, EBulletType type, int damage);
  // The one frame of flight (OnLateUpdate with the frame's delta for this bullet's type).
  void Fly(float dt);

  const eng::Vec3& Direction() const { return _dir; }
  // Stores the direction and turns the bullet to face it.
  void SetDirection(const eng::Vec3& direction);
  void SetPosition(const eng::Vec3& position);
  void ResetSpeed();
  // On: the projectile effect plays and the trail is hidden; off: the reverse.
  void ActivateProjectile(bool on);
  // The visible model the bullet camera follows: the default one or the tank shell.
  void SetSkin(bool isTank);
  void HideSkin();

  EBulletType Type() const { return _type; }
  int Damage() const { return _damage; }
  float CoveredDist() const { return _coveredDist; }
  int32_t LayerMask() const { return _layerMask; }

  // Does the bullet stop at this hit?
  bool IsConsumed(const eng::RaycastHit& hit) const;
  // The out-of-range miss roll for a hit `flown` metres from the muzzle.
  bool CalcMiss(float flown) const;

 private:
  void TryTakeDamage(bool toMiss, IDamagable& receiver, const eng::RaycastHit& hit);
  void SpawnWallEffect(const eng::RaycastHit& hit);
  void ReturnToPool();

  eng::Handle<eng::ParticleSystem> _projectileFX;
  eng::Handle<eng::GameObject> _trail;
  eng::Handle<eng::GameObject> _defaultSkin;
  eng::Handle<eng::GameObject> _tankBulletSkin;

  IEffectsSpawner* _effectsSpawner = nullptr;
  IDecalSpawner* _decalSpawner = nullptr;
  IGcWeapon* _gcWeapon = nullptr;
  const WeaponsConfig* _weaponsConfig = nullptr;
  const GameplayConfig* _gameplayConfig = nullptr;

  BulletPool* _pool = nullptr;
  eng::Vec3 _dir{0.f, 0.f, 1.f};
  int32_t _layerMask = 0;
  int _damage = 0;
  EBulletType _type = EBulletType::AntiEnemy;
  eng::Handle<eng::Component> _lastHit;  // the agent last damaged
  float _coveredDist = 0.f;
};

// Spawn arguments of every bullet family: start, direction, type, damage.
class BulletPool : public eng::ComponentPool<Bullet> {
 public:
  Bullet* Spawn(const eng::Vec3& position, const eng::Vec3& direction, EBulletType type, int damage);
  void Despawn(Bullet* bullet);
};

class HeroBulletsPool final : public BulletPool {};
class EnemyBulletsPool final : public BulletPool {};
class TankBulletsPool final : public BulletPool {};

}  // namespace game
