/*
 * Drives one puppet through three states: kinematic, active with pins fading out, and active with
 * no pins at all. Both ways of falling share a single tween handle, so each kills the earlier fade
 * before setting weights of its own. Blast impulses take a separate path: they are queued when
 * given and spread over the ragdoll's bodies in the next fixed step.
 */
#include "game/prototype/RagdollToggle.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ik/ActiveRagdoll.h"
#include "engine/ik/Ragdoll.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/prototype/Configs.h"
#include "game/prototype/Layers.h"

namespace game::proto {

void RagdollToggle::Describe(eng::Fields& f) {
  f.Field("animator", _animator);
  f.Field("puppet", _puppet);
}

void RagdollToggle::Inject(eng::Injector& in) { _enemiesConfig = in.Get<EnemiesConfig>(); }

void RagdollToggle::Collect() {
  _ragdollColliders.clear();
  _ragdollRigidbodies.clear();
  std::vector<eng::Collider*> colliders;
  std::vector<eng::Rigidbody*> bodies;
  GetGameObject()->GetComponentsInChildren(colliders, true);
  GetGameObject()->GetComponentsInChildren(bodies, true);
  for (eng::Collider* c : colliders)
    if (c->GetGameObject()->GetLayer() == Layers::Ragdoll) _ragdollColliders.push_back(c);
  for (eng::Rigidbody* b : bodies)
    if (b->GetGameObject()->GetLayer() == Layers::Ragdoll) _ragdollRigidbodies.push_back(b);
}

const std::vector<eng::Rigidbody*>& RagdollToggle::Rigidbodies() {
  // An empty cache means the bodies may not be built yet, so collection is tried again on each
  // call until some are found; after that the list is kept.
  if (_ragdollRigidbodies.empty()) Collect();
  return _ragdollRigidbodies;
}

void RagdollToggle::DisableRagdoll() {
  if (eng::ActiveRagdoll* puppet = _puppet.Get()) puppet->SetMode(eng::ActiveRagdoll::Mode::Kinematic);
}

void RagdollToggle::EnableKillRagdoll() {
  eng::ActiveRagdoll* puppet = _puppet.Get();
  if (!puppet || !_enemiesConfig) return;
  puppet->BlendTime = _enemiesConfig->PMBlendTimeWhenKill;
  puppet->SetMode(eng::ActiveRagdoll::Mode::Active);
  _mappingWeightTween.Kill();
  // The pins blend out from the puppet's mapping weight; the mapping weight stays.
  auto pin = std::make_shared<float>(puppet->GetMappingWeight());
  // Starts the pins where the fade begins. With a mapping weight of 1 they run from 1 to 0 over
  // ChangeRagdollWeightsDuration.
  puppet->SetPinWeight(*pin);
  // The tween outlives this call, so its callbacks share the value on the heap and reach the
  // puppet through a handle that is checked on every update.
  eng::Handle<eng::ActiveRagdoll> handle(puppet);
  _mappingWeightTween = eng::tween::To<float>([pin] { return *pin; },
                                              [pin, handle](const float& v) {
                                                *pin = v;
                                                if (eng::ActiveRagdoll* p = handle.Get()) p->SetPinWeight(v);
                                              },
                                              0.f, _enemiesConfig->ChangeRagdollWeightsDuration)
                            .SetLink(GetGameObject());
}

void RagdollToggle::EnableExplosionRagdoll() {
  eng::ActiveRagdoll* puppet = _puppet.Get();
  if (!puppet || !_enemiesConfig) return;
  // A fade still running from a shot death would go on writing pin weights over the zero set
  // below.
  _mappingWeightTween.Kill();
  puppet->BlendTime = _enemiesConfig->PMBlendTimeWhenExplosion;
  puppet->SetMappingWeight(1.f);
  puppet->SetPinWeight(0.f);
  puppet->SetMode(eng::ActiveRagdoll::Mode::Active);
  puppet->KillDuration = 0.01f;
}

void RagdollToggle::ApplyExplosionImpulse(const eng::Vec3& force, const eng::Vec3& rotImpulse) { _pending.push_back({force, rotImpulse}); }

void RagdollToggle::OnFixedStep() {
  if (_pending.empty()) return;
  const std::vector<Impulse> pending = std::move(_pending);
  // A moved-from vector has no guaranteed content, so it is cleared before new impulses are
  // queued.
  _pending.clear();
  const std::vector<eng::Rigidbody*>& bodies = Rigidbodies();
  float mass = 0.f;
  eng::Vec3 weighted(0.f);
  for (const eng::Rigidbody* b : bodies) {
    mass += b->GetMass();
    weighted += b->GetMass() * b->GetWorldCenterOfMass();
  }
  // Guards the division when there are no bodies or they have no mass; the impulses taken above
  // are then dropped.
  if (mass <= 0.f) return;
  const eng::Vec3 centre = weighted / mass;
  for (const Impulse& impulse : pending) {
    const float rotLength = glm::length(impulse.Rot);
    const eng::Vec3 rotDir = rotLength > 1e-6f ? impulse.Rot / rotLength : eng::Vec3(0.f);
    for (eng::Rigidbody* b : bodies) {
      const eng::Vec3 r = b->GetPosition() - centre;
      const float rLength = glm::length(r);
      // Equals cross(r, Rot), so bodies farther from the centre are pushed harder. With r =
      // (2,0,0) and Rot = (0,3,0) it gives 2 * 3 * (0,0,1) = (0,0,6). The length checks avoid
      // dividing by zero.
      const eng::Vec3 spin = rLength > 1e-6f ? rLength * rotLength * glm::cross(r / rLength, rotDir) : eng::Vec3(0.f);
      // Every body receives the whole Force, not a share by mass, so the total push grows with the
      // number of bodies.
      b->AddForce(impulse.Force + spin, eng::ForceMode::Impulse);
    }
  }
}

eng::ActiveRagdoll* RagdollToggle::Puppet() const { return _puppet.Get(); }

}  // namespace game::proto
