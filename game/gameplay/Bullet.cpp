/*
 * Runs a pooled bullet from spawn to return. BulletPool::Spawn takes a bullet, has Pool clear what
 * the last flight left and starts the projectile effect. From then on OnLateUpdate drives Fly,
 * which casts a ray, deals damage, shows effects and moves the bullet, in that order. IsConsumed
 * and CalcMiss settle separately whether the bullet stops and whether it hurts, so a target that
 * is missed can still stop it. The flight ends in ReturnToPool.
 */
#include "game/gameplay/Bullet.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/config/GameplayConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/economy/IGcWeapon.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/units/IAgentFacade.h"

namespace game {

void Bullet::Inject(eng::Injector& in) {
  _effectsSpawner = in.TryGet<IEffectsSpawner>();
  _decalSpawner = in.TryGet<IDecalSpawner>();
  _gcWeapon = in.TryGet<IGcWeapon>();
  _weaponsConfig = in.Get<WeaponsConfig>();
  _gameplayConfig = in.Get<GameplayConfig>();
}

void Bullet::Describe(eng::Fields& f) {
  f.Field("ForceHitFx", ForceHitFx);
  f.Field("ForceHitFxOffset", ForceHitFxOffset);
  f.Field("ForceEnemyIsConsumed", ForceEnemyIsConsumed);
  f.Field("ForceDontMiss", ForceDontMiss);
  f.Field("_projectileFX", _projectileFX);
  f.Field("_trail", _trail);
  f.Field("_defaultSkin", _defaultSkin);
  f.Field("_tankBulletSkin", _tankBulletSkin);
}

// Puts the Force fields, Speed and the skins back to their defaults, so a spawner's own settings
// have to be made after this has run or they are lost.
void Bullet::Pool(BulletPool* pool, const eng::Vec3& position, const eng::Vec3& direction, EBulletType type, int damage) {
  _pool = pool;
  SetPosition(position);
  SetDirection(direction);
  _layerMask = Layers::BulletMask(type);
  _damage = damage;
  _type = type;
  ForceHitFx = EEffect::None;
  ForceHitFxOffset = eng::Vec3(0.f);
  ForceEnemyIsConsumed = false;
  ForceDontMiss = false;
  _lastHit = {};
  _coveredDist = 0.f;
  ResetSpeed();
  HideSkin();
}

void Bullet::SetDirection(const eng::Vec3& direction) {
  // Unit length matters: Fly uses _dir both for the ray and for the move, and step counts as
  // metres only along a unit vector.
  _dir = eng::SafeNormalize(direction);
  GetTransform()->SetRotation(eng::LookRotation(_dir));
}

void Bullet::SetPosition(const eng::Vec3& position) { GetTransform()->SetPosition(position); }

// Without the config the speed is 0, and Fly then casts no ray and covers no distance until Speed
// is set.
void Bullet::ResetSpeed() { Speed = _weaponsConfig ? _weaponsConfig->Speed : 0.f; }

void Bullet::ActivateProjectile(bool on) {
  if (eng::ParticleSystem* fx = _projectileFX.Get()) {
    if (on) fx->Play();
    else fx->Stop();
  }
  if (eng::GameObject* trail = _trail.Get()) trail->SetActive(!on);
}

void Bullet::SetSkin(bool isTank) {
  if (eng::GameObject* skin = _defaultSkin.Get()) skin->SetActive(!isTank);
  if (eng::GameObject* skin = _tankBulletSkin.Get()) skin->SetActive(isTank);
}

void Bullet::HideSkin() {
  if (eng::GameObject* skin = _defaultSkin.Get()) skin->SetActive(false);
  if (eng::GameObject* skin = _tankBulletSkin.Get()) skin->SetActive(false);
}

void Bullet::OnLateUpdate() {
  Fly(_type == EBulletType::AntiEnemy ? eng::Time::UnscaledDeltaTime() : eng::Time::DeltaTime());
}

void Bullet::Fly(float dt) {
  float step = dt * Speed;
  eng::Transform* transform = GetTransform();
  bool consumed = false;
  eng::RaycastHit hit;
  if (step > 0.f && eng::PhysicsWorld::Get().Raycast(transform->GetPosition(), _dir, step, static_cast<uint32_t>(_layerMask), hit)) {
    // Decided before any damage is dealt, so nothing TakeDamage does to the struck object can
    // change whether the bullet stops here.
    consumed = IsConsumed(hit);
    // Only as far as the hit: a bullet passing through goes on from there next frame,
    // and the miss roll and the flight limit count what it has really flown.
    step = hit.Distance;
    eng::GameObject* struck = hit.Collider ? hit.Collider->GetGameObject() : nullptr;
    IDamagable* receiver = struck ? eng::FindInParent<IDamagable>(*struck) : nullptr;
    if (receiver) {
      eng::Component* agentComponent = nullptr;
      IAgentFacade* agent = eng::FindInParent<IAgentFacade>(*struck, &agentComponent);
      // step is already cut to the hit, so this is the distance from the muzzle to the contact:
      // with 96 m covered and a hit 4 m ahead, the roll is made for 100 m even if the full step
      // was 6 m.
      const bool toMiss = CalcMiss(_coveredDist + step);
      // A receiver without an agent takes damage at each contact; only agents are checked against
      // _lastHit.
      if (!agent) {
        TryTakeDamage(toMiss, *receiver, hit);
      } else {
        if (_lastHit.Get() != agentComponent) {
          // Noted before the miss roll takes effect, so an agent that was missed gets no second
          // roll when the ray meets its next part.
          _lastHit = agentComponent;
          TryTakeDamage(toMiss, *receiver, hit);
        }
      }
    } else if (ForceHitFx == EEffect::None) {
      SpawnWallEffect(hit);
    }
    // Shown for contacts the bullet passes through as well, so one flight can spawn it several
    // times.
    if (ForceHitFx != EEffect::None && _effectsSpawner) _effectsSpawner->Spawn(hit.Point + ForceHitFxOffset, ForceHitFx);
  }
  _coveredDist += step;
  transform->SetPosition(transform->GetPosition() + _dir * step);
  // Comes last because the bullet may be back in its pool afterwards. The limit is tested after
  // the move and can be overshot by part of a step: with steps of 6 m, a bullet at 1998 m flies on
  // to 2004 m and is then returned.
  if (consumed || _coveredDist >= kMaxFlightDistance) ReturnToPool();
}

bool Bullet::IsConsumed(const eng::RaycastHit& hit) const {
  eng::GameObject* struck = hit.Collider ? hit.Collider->GetGameObject() : nullptr;
  // A hit that leads to no object cannot be judged by layer, so it stops the bullet.
  if (!struck) return true;
  const uint32_t layerBit = eng::layers::Bit(struck->GetLayer());
  const auto passable = static_cast<uint32_t>(Layers::BulletDontDestroyMask() | Layers::EnemyMask());
  // The struck layer's single bit is tested against the two passable masks together; a layer in
  // neither stops the bullet.
  if ((layerBit & passable) == 0) return true;
  if (ForceEnemyIsConsumed && eng::FindInParent<IAgentFacade>(*struck)) return true;
  // A helicopter stops every bullet, enemy layer or not; helicopters join with the vehicles.
  return false;
}

// Hits within weapon range do not miss; beyond it the chance grows evenly until it is certain at
// the full deviation. With a range of 100 and a deviation of 50, a hit at 120 gives x = 20 and
// misses when the random value is below 0.4, and a hit at 150 misses outright. Other bullet types,
// or a missing config or weapon, give no miss.
bool Bullet::CalcMiss(float flown) const {
  if (_type != EBulletType::AntiEnemy || !_gameplayConfig || !_gcWeapon) return false;
  const float deviation = _gameplayConfig->MaxBulletRangeDeviation;
  // No deviation means a hard edge at the range, and returning here also keeps the division below
  // from dividing by zero.
  if (deviation <= 0.f) return flown > _gcWeapon->GetRange();
  const float x = std::clamp(flown - _gcWeapon->GetRange(), 0.f, deviation);
  return x >= deviation || eng::Random::Value() < x / deviation;
}

void Bullet::TryTakeDamage(bool toMiss, IDamagable& receiver, const eng::RaycastHit& hit) {
  if (toMiss && !ForceDontMiss) return;
  receiver.TakeDamage(hit, _damage);
}

void Bullet::SpawnWallEffect(const eng::RaycastHit& hit) {
  if (_effectsSpawner) _effectsSpawner->Spawn(hit.Point, EEffect::BulletHit);
  if (_type == EBulletType::AntiEnemy && _decalSpawner)
    _decalSpawner->SpawnWall(hit.Point, eng::LookRotation(-hit.Normal), hit.Transform);
}

void Bullet::ReturnToPool() {
  if (_pool) _pool->Despawn(this);
  else GetGameObject()->SetActive(false);
}

Bullet* BulletPool::Spawn(const eng::Vec3& position, const eng::Vec3& direction, EBulletType type, int damage) {
  Bullet* bullet = ComponentPool<Bullet>::Spawn();
  // Pool stores this pool in the bullet, which is how ReturnToPool later finds the way back.
  bullet->Pool(this, position, direction, type, damage);
  bullet->ActivateProjectile(true);
  return bullet;
}

void BulletPool::Despawn(Bullet* bullet) {
  if (!bullet) return;
  // The effect is stopped while the bullet is still in use, before the base pool takes it back.
  bullet->ActivateProjectile(false);
  ComponentPool<Bullet>::Despawn(bullet);
}

}  // namespace game
