// What projectiles and blasts hurt, besides explosives: the parts of an enemy's body (one
// per physical bone of its ragdoll), the list of them per skin, the ground and cover
// (a shot raises dust from a pool; dust that has played goes back to it), and a plain
// marker that can be aimed at.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/ComponentPool.h"
#include "engine/di/Injector.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/prototype/CharacterTypes.h"

namespace eng {
class ParticleSystem;
class Ragdoll;
class Rigidbody;
}  // namespace eng

namespace game::proto {

struct EnemiesConfig;

class DamageablePart final : public eng::Component, public IDamageable {
 public:
  DamageablePart() = default;
  DamageablePart(const DamageablePart& o) : eng::Component(o), _type(o._type), _rigidbody(o._rigidbody) {}
  void Describe(eng::Fields& f) override;
  // Needs EnemiesConfig.
  void Setup(ECharacterPart type, eng::Rigidbody* body, const EnemiesConfig& config);
  void OnFixedStep() override;

  void TakeExplosionDamage(const eng::Vec3& force) override;
  void TakeShootDamage(const eng::Vec3& hitPos, const eng::Vec3& hitDir) override;
  eng::Vec3 Position() const override;
  int Layer() const override;
  std::string Name() const override;
  bool IsCharacterPart() const override { return true; }

  // The push on the bone along the shot, for HitForceFrames physics steps.
  void StartPush();
  ECharacterPart Type() const { return _type; }
  eng::Rigidbody* Rigidbody() const;
  int ForceTicks() const { return _forceTicks; }

  eng::Vec3 LastExplosionForce{0.f}, LastHitPos{0.f}, LastHitDir{0.f}, LastHitForce{0.f};
  eng::ReactiveCommand<DamageablePart*> ShootDamageReceived;
  eng::ReactiveCommand<DamageablePart*> ExplosionDamageReceived;

 private:
  ECharacterPart _type = ECharacterPart::Body;
  eng::Handle<eng::Rigidbody> _rigidbody;
  const EnemiesConfig* _enemiesConfig = nullptr;
  int _forceTicks = 0;
};

// The bones of one skin that take hits. The ragdoll's bodies are made when the skin goes
// live, so the parts are put on them then: a body of the head bone is the Head, every
// other body (and the colliders attached to it) the Body.
class DamageablesHelper final : public eng::Component, public eng::IInjectable {
 public:
  DamageablesHelper() = default;
  DamageablesHelper(const DamageablesHelper& o) : eng::Component(o), _ragdoll(o._ragdoll), _headBone(o._headBone) {}
  void Describe(eng::Fields& f) override;
  // Needs EnemiesConfig.
  void Inject(eng::Injector& in) override;
  void SetConfig(const EnemiesConfig& config) { _enemiesConfig = &config; }

  // Builds the ragdoll if it is not yet built and returns one part per target, in order.
  const std::vector<DamageablePart*>& Parts();

 private:
  eng::Handle<eng::Ragdoll> _ragdoll;
  std::string _headBone = "head";
  const EnemiesConfig* _enemiesConfig = nullptr;
  std::vector<eng::Handle<eng::Transform>> _targets;
  std::vector<DamageablePart*> _parts;
};

class GroundFxPool;

// A dust puff from the ground pool; it goes back once it has played out.
class GroundFx final : public eng::Component {
 public:
  GroundFx() = default;
  GroundFx(const GroundFx& o) : eng::Component(o) {}
  void OnSpawned(GroundFxPool* pool);
  void PlayAt(const eng::Vec3& position);
  void OnUpdate() override;

 private:
  GroundFxPool* _pool = nullptr;
  bool _played = false;
};

class GroundFxPool final : public eng::ComponentPool<GroundFx, GroundFxPool*> {};

class DamageableGround final : public eng::Component, public IDamageable, public eng::IInjectable {
 public:
  DamageableGround() = default;
  DamageableGround(const DamageableGround& o) : eng::Component(o) {}
  // Takes GroundFxPool when bound.
  void Inject(eng::Injector& in) override;

  void TakeExplosionDamage(const eng::Vec3&) override {}
  void TakeShootDamage(const eng::Vec3& hitPos, const eng::Vec3& hitDir) override;
  eng::Vec3 Position() const override;
  int Layer() const override;
  std::string Name() const override;

 private:
  GroundFxPool* _fxPool = nullptr;
};

// A plain scene marker to aim at: its own transform.
class EmptyTarget final : public eng::Component, public IAimTarget {
 public:
  EmptyTarget() = default;
  EmptyTarget(const EmptyTarget& o) : eng::Component(o) {}
  eng::Transform* AimPoint() const override { return const_cast<EmptyTarget*>(this)->GetTransform(); }
  std::string Name() const override;
};

}  // namespace game::proto
