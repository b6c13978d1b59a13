// ExplosiveObject: a prop that a shot (or a strong enough blast) sets off. After its fuse
// it shows its wreck and throws every damage receiver within its radius, harder the
// nearer; other explosives so reached may go off in turn.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/routine/Routine.h"
#include "game/prototype/CharacterTypes.h"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace game::proto {

class Enemy;
class GameEvents;
struct EnemiesConfig;

class ExplosiveObject final : public eng::Component, public IDamageable, public IAimTarget, public eng::IInjectable {
 public:
  ExplosiveObject() = default;
  ExplosiveObject(const ExplosiveObject& o)
      : eng::Component(o), _radius(o._radius), _safeForce(o._safeForce), _explosionDelay(o._explosionDelay), _fx(o._fx),
        _defaultView(o._defaultView), _destroyedView(o._destroyedView) {}
  void Describe(eng::Fields& f) override;
  // Needs GameEvents, EnemiesConfig, every IDamageable and every Enemy of the level.
  void Inject(eng::Injector& in) override;
  void OnCreate() override;

  void TakeExplosionDamage(const eng::Vec3& force) override;
  void TakeShootDamage(const eng::Vec3& hitPos, const eng::Vec3& hitDir) override;
  eng::Vec3 Position() const override;
  int Layer() const override;
  std::string Name() const override;
  eng::Transform* AimPoint() const override { return const_cast<ExplosiveObject*>(this)->GetTransform(); }

  // Sets it off without any check.
  void Explose();
  // The force the blast gives a receiver at that offset from the centre.
  eng::Vec3 BlastForce(const eng::Vec3& offset) const;
  bool IsDestroyed() const { return _isDestroyed; }
  bool IsActive() const;
  bool HasExploded() const { return _exploded; }
  float SafeForce() const { return _safeForce; }

 private:
  eng::Routine Fuse();
  void Blast();

  float _radius = 5.f;
  float _safeForce = 1.f;
  float _explosionDelay = 0.f;
  eng::Handle<eng::ParticleSystem> _fx;
  eng::Handle<eng::GameObject> _defaultView, _destroyedView;
  std::vector<IDamageable*> _damageables;
  std::vector<Enemy*> _enemies;
  GameEvents* _gameEvents = nullptr;
  const EnemiesConfig* _enemiesConfig = nullptr;
  bool _isDestroyed = false;
  bool _exploded = false;
};

}  // namespace game::proto
