// RagdollToggle: switches one skin's active ragdoll between following the animation
// (kinematic, while alive) and falling: a shot death blends the pins out so the body
// sinks from its pose; a blast frees it at once and throws it, spinning about its
// centre of mass.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class ActiveRagdoll;
class Animator;
class Collider;
class Rigidbody;
}  // namespace eng

namespace game::proto {

struct EnemiesConfig;

class IRagdollToggle {
 public:
  virtual ~IRagdollToggle() = default;
  virtual void EnableKillRagdoll() = 0;
  virtual void EnableExplosionRagdoll() = 0;
  virtual void DisableRagdoll() = 0;
  virtual void ApplyExplosionImpulse(const eng::Vec3& force, const eng::Vec3& rotImpulse) = 0;
};

class RagdollToggle final : public eng::Component, public IRagdollToggle, public eng::IInjectable {
 public:
  RagdollToggle() = default;
  RagdollToggle(const RagdollToggle& o) : eng::Component(o), _animator(o._animator), _puppet(o._puppet) {}
  void Describe(eng::Fields& f) override;
  // Needs EnemiesConfig.
  void Inject(eng::Injector& in) override;
  void SetConfig(const EnemiesConfig& config) { _enemiesConfig = &config; }
  void OnFixedStep() override;

  void EnableKillRagdoll() override;
  void EnableExplosionRagdoll() override;
  void DisableRagdoll() override;
  // Given at the next physics step.
  void ApplyExplosionImpulse(const eng::Vec3& force, const eng::Vec3& rotImpulse) override;

  eng::ActiveRagdoll* Puppet() const;
  // The ragdoll's bodies on the Ragdoll layer (collected once the ragdoll is built).
  const std::vector<eng::Rigidbody*>& Rigidbodies();

 private:
  void Collect();

  eng::Handle<eng::Animator> _animator;
  eng::Handle<eng::ActiveRagdoll> _puppet;
  const EnemiesConfig* _enemiesConfig = nullptr;
  std::vector<eng::Collider*> _ragdollColliders;
  std::vector<eng::Rigidbody*> _ragdollRigidbodies;
  eng::Tween _mappingWeightTween;
  struct Impulse {
    eng::Vec3 Force, Rot;
  };
  std::vector<Impulse> _pending;
};

}  // namespace game::proto
