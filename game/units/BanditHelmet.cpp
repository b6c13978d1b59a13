/*
 * Handles the one hit a helmet can take: the helmet object is freed from the head, the damage goes
 * to the controller, and the loose body is thrown and spun. The _hit flag links the damage and the
 * final-shot forecast, since both go quiet once it is set. OnCreate needs Inject to have run, and
 * it switches the object off for soldiers who wear no helmet.
 */
#include "game/units/BanditHelmet.h"

#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/config/AgentConfig.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/gameplay/IHeroGunSkin.h"
#include "game/units/BanditAi.h"
#include "game/gameplay/LevelState.h"
#include "game/units/BanditZones.h"
#include "game/units/IAgentHitReaction.h"
#include "game/units/IBanditController.h"
#include "game/units/IUnitFacade.h"
#include "game/units/UnitHealth.h"

namespace game {

void BanditHelmet::Inject(eng::Injector& in) {
  _banditController = in.Get<IBanditController>();
  _agentConfig = in.TryGet<AgentConfig>();
  _hero = in.TryGet<IHeroFacade>();
  _effectsSpawner = in.TryGet<IEffectsSpawner>();
  _banditAi = in.TryGet<BanditAi>();
  _hitReaction = in.TryGet<IAgentHitReaction>();
  _levelState = in.TryGet<LevelState>();
  _unitHealth = in.Get<UnitHealth>();
  _unit = in.TryGet<IUnitFacade>();
}

void BanditHelmet::Describe(eng::Fields& f) {
  f.Field("_helmetRigidbody", _helmetRigidbody);
  f.Field("_skin", _skin);
}

void BanditHelmet::SetParts(eng::Rigidbody* body, eng::GameObject* looseSkin) {
  _helmetRigidbody = body;
  _skin = looseSkin;
}

void BanditHelmet::OnCreate() {
  // Done before the scope check, so the loose visual is hidden even where no soldier is bound.
  if (eng::GameObject* skin = _skin.Get()) skin->SetActive(false);
  if (!_unitHealth) return;  // outside a soldier's scope
  if (!_banditAi || !_banditAi->Helmet) GetGameObject()->SetActive(false);
}

float BanditHelmet::Multiplier() const { return _agentConfig ? _agentConfig->HelmetDamageMultiplier : 1.f; }

void BanditHelmet::TakeDamage(const eng::RaycastHit& hit, int damage) {
  if (_hit) return;
  // Set before anything else, so a further hit cannot throw the helmet or charge its damage twice.
  _hit = true;
  eng::Rigidbody* body = _helmetRigidbody.Get();
  if (body) {
    // A kinematic body does not respond to forces, so this has to come before the pushes further
    // down.
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
  // Detached so that the head no longer carries the helmet along while it flies.
  GetTransform()->SetParent(nullptr, true);
  if (eng::GameObject* skin = _skin.Get()) skin->SetActive(true);

  // Must precede the damage: if this shot kills, HelmetTakeOff would return early and the worn
  // skin would stay visible beside the loose one.
  _banditController->HelmetTakeOff();
  // The fraction is dropped: 0.5 × 35 is 17.5, so 17 is taken.
  _banditController->TakeDamage(static_cast<int>(Multiplier() * static_cast<float>(damage)));

  if (body) {
    // Without a hero target the push starts from the hit point instead.
    const eng::Vec3 from = _hero && _hero->TargetForEnemies() ? _hero->TargetForEnemies()->GetPosition() : hit.Point;
    eng::Vec3 d = GetTransform()->GetPosition() - from;
    // Normalizing a vector of almost no length would give unusable numbers, so a fixed direction
    // stands in.
    d = glm::length(d) > 1e-6f ? glm::normalize(d) : eng::axis::Forward;
    const float force = _agentConfig ? _agentConfig->ThrowForce : 0.f;
    const float spin = _agentConfig ? _agentConfig->ThrowAngularForce : 0.f;
    const float up = _agentConfig ? _agentConfig->ThrowUpForce : 0.f;
    // Lifts the cap on angular speed, which would otherwise clamp the spin added below.
    body->SetMaxAngularVelocity(std::numeric_limits<float>::max());
    // VelocityChange ignores mass, so the config values act as speeds: a ThrowForce of 3 adds 3
    // units per second along d.
    body->AddForce(d * force, eng::ForceMode::VelocityChange);
    body->AddTorque(d * spin, eng::ForceMode::VelocityChange);
    body->AddForce(eng::axis::Up * up, eng::ForceMode::VelocityChange);
    body->AddTorque(eng::axis::Up * spin, eng::ForceMode::VelocityChange);
  }
  if (_hitReaction) _hitReaction->HitHead(hit.Point);
  if (_effectsSpawner) _effectsSpawner->Spawn(hit.Point, EEffect::HelmetSparks);
}

bool BanditHelmet::IsFinalShotOnLevel(int damage) const {
  // A helmet already off takes no damage, so it cannot finish anyone.
  if (_hit) return false;
  return IsFinalShot(_levelState, _unitHealth, _unit, static_cast<double>(Multiplier()) * damage);
}

}  // namespace game
