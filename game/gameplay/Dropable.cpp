/*
 * Lets a held object go: it is detached from its parent, handed to physics and given a random push
 * and spin.
 */
#include "game/gameplay/Dropable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/config/AgentConfig.h"

namespace game {

namespace {
eng::Vec3 RandomUnitCube() { return {eng::Random::Value(), eng::Random::Value(), eng::Random::Value()}; }
}  // namespace

void Dropable::Inject(eng::Injector& in) { _agentConfig = in.TryGet<AgentConfig>(); }

void Dropable::Describe(eng::Fields& f) { f.Field("_rigidbody", _rigidbody); }

void Dropable::Drop() {
  eng::GameObject* go = GetGameObject();
  if (!go->IsActiveInHierarchy()) return;
  go->SetParent(nullptr, true);
  eng::Rigidbody* body = _rigidbody.Get();
  // Without a body the object is still detached, but it is not thrown.
  if (!body) return;
  // Must come before the kick, since a kinematic body does not respond to forces.
  body->SetKinematic(false);
  const float force = _agentConfig ? _agentConfig->DropWeaponForce : 0.f;
  const float angular = _agentConfig ? _agentConfig->DropWeaponAngularForce : 0.f;
  // Each axis is drawn on its own, so the strength of the kick varies as well as its direction.
  // VelocityChange ignores mass, so heavy and light objects are thrown alike.
  body->AddForce(force * RandomUnitCube(), eng::ForceMode::VelocityChange);
  body->AddTorque(angular * RandomUnitCube(), eng::ForceMode::VelocityChange);
}

}  // namespace game
