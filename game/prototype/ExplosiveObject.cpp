/*
 * Turns a hit into a delayed blast. A shot, or a force above the safe limit, marks the object
 * destroyed and starts Fuse, which waits, swaps the views, calls Blast and then announces the
 * explosion. Blast sends each receiver a force that fades with distance, and other explosives
 * among them may start their own fuses through the same entry point.
 */
#include "game/prototype/ExplosiveObject.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/prototype/Configs.h"
#include "game/prototype/Damageables.h"
#include "game/prototype/Enemy.h"
#include "game/prototype/GameState.h"

namespace game::proto {

void ExplosiveObject::Describe(eng::Fields& f) {
  f.Field("radius", _radius);
  f.Field("safeForce", _safeForce);
  f.Field("explosionDelay", _explosionDelay);
  f.Field("fx", _fx);
  f.Field("defaultView", _defaultView);
  f.Field("destroyedView", _destroyedView);
}

void ExplosiveObject::Inject(eng::Injector& in) {
  _gameEvents = in.Get<GameEvents>();
  _enemiesConfig = in.Get<EnemiesConfig>();
  _damageables = in.GetAll<IDamageable>();
  _enemies = in.GetAll<Enemy>();
}

void ExplosiveObject::OnCreate() {
  if (eng::GameObject* v = _defaultView.Get()) v->SetActive(true);
  if (eng::GameObject* v = _destroyedView.Get()) v->SetActive(false);
}

bool ExplosiveObject::IsActive() const { return GetGameObject()->IsActiveInHierarchy(); }
eng::Vec3 ExplosiveObject::Position() const { return GetTransform()->GetPosition(); }
int ExplosiveObject::Layer() const { return GetGameObject()->GetLayer(); }
std::string ExplosiveObject::Name() const { return GetGameObject()->GetName(); }

void ExplosiveObject::TakeShootDamage(const eng::Vec3&, const eng::Vec3&) {
  if (_isDestroyed || !IsActive()) return;
  // Set before the fuse starts, so further hits during the delay cannot start a second one.
  _isDestroyed = true;
  eng::StartRoutine(this, Fuse());
}

void ExplosiveObject::TakeExplosionDamage(const eng::Vec3& force) {
  // A force exactly equal to the safe limit does nothing; Blast applies the same strict comparison
  // with the sender's own limit.
  if (_isDestroyed || !IsActive() || glm::length(force) <= _safeForce) return;
  _isDestroyed = true;
  eng::StartRoutine(this, Fuse());
}

void ExplosiveObject::Explose() { eng::StartRoutine(this, Fuse()); }

eng::Routine ExplosiveObject::Fuse() {
  co_await eng::WaitSeconds(_explosionDelay);
  if (eng::GameObject* v = _defaultView.Get()) v->SetActive(false);
  if (eng::GameObject* v = _destroyedView.Get()) v->SetActive(true);
  // Set ahead of Blast, so receivers already see HasExploded as true.
  _exploded = true;
  Blast();
  if (_gameEvents) _gameEvents->Explosed.Execute();
  if (eng::ParticleSystem* fx = _fx.Get()) fx->Play();
}

// With radius 5, power 10, upward share 0.5 and a receiver 2 away to the side, k is 0.6 and the
// force is 6 sideways and 3 up. At or beyond the radius it is zero.
eng::Vec3 ExplosiveObject::BlastForce(const eng::Vec3& d) const {
  const float distance = glm::length(d);
  const float k = _radius > 0.f ? std::clamp((_radius - distance) / _radius, 0.f, 1.f) : 0.f;
  // At the centre there is no direction to normalise; only the upward share remains.
  const eng::Vec3 dir = distance > 1e-6f ? d / distance : eng::Vec3(0.f);
  const float power = _enemiesConfig ? _enemiesConfig->ExplosionPower : 0.f;
  const float up = _enemiesConfig ? _enemiesConfig->RelativeExplosionImpulseY : 0.f;
  return k * power * (dir + eng::axis::Up * up);
}

void ExplosiveObject::Blast() {
  // The level's receivers, and the parts of its enemies (their bodies are made when they
  // go live, after the level's lists were taken).
  std::vector<IDamageable*> receivers = _damageables;
  for (Enemy* enemy : _enemies)
    for (DamageablePart* part : enemy->Parts()) receivers.push_back(part);
  const eng::Vec3 centre = Position();
  for (IDamageable* receiver : receivers) {
    if (receiver == static_cast<IDamageable*>(this)) continue;
    const eng::Vec3 force = BlastForce(receiver->Position() - centre);
    if (glm::length(force) > _safeForce) receiver->TakeExplosionDamage(force);
  }
}

}  // namespace game::proto
