/*
 * Sends hits to the engine's effector. Both kinds, by collider and by name, first call Effector to
 * get the hit points ready and then Force for the push.
 */
#include "game/units/AgentHitReaction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/HitReaction.h"
#include "engine/ik/Ragdoll.h"
#include "game/config/RagdollConfig.h"
#include "game/gameplay/IHeroGunSkin.h"

namespace game {

void AgentHitReaction::Inject(eng::Injector& in) {
  _hitReaction = in.TryGet<eng::HitReaction>();
  _ragdollConfig = in.TryGet<RagdollConfig>();
  _hero = in.TryGet<IHeroFacade>();
}

// Null comes back only when no effector was injected. If the ragdoll is not built and no points
// exist, the flag stays false and the next hit tries again.
eng::HitReaction* AgentHitReaction::Effector() {
  if (!_hitReaction) return nullptr;
  if (!_hitPointsMade) {
    const auto* ragdoll = _hitReaction->GetGameObject()->GetComponent<eng::Ragdoll>();
    if (ragdoll && ragdoll->IsBuilt()) {
      _hitReaction->AddHitPointsFromRagdoll(*ragdoll);
      _hitReaction->AddHumanoidAliases();
      // Without this flag every hit would add the ragdoll's points again.
      _hitPointsMade = true;
    } else if (!_hitReaction->HitPoints.empty()) {
      _hitPointsMade = true;  // authored by hand
    }
  }
  return _hitReaction;
}

eng::Vec3 AgentHitReaction::Force(const eng::Vec3& point) const {
  const float strength = _ragdollConfig ? _ragdollConfig->HitReactionForce : 0.f;
  const eng::Transform* target = _hero ? _hero->TargetForEnemies() : nullptr;
  // Without a target there is no direction, so the push is zero, but the hit still reaches the
  // effector.
  if (!target) return eng::Vec3(0.f);
  const eng::Vec3 away = point - target->GetPosition();
  const float length = glm::length(away);
  // Normalises and scales in one step: an offset of (3, 0, 4) has length 5, so strength 10 gives
  // (6, 0, 8). The length test avoids dividing by zero when the point lies on the target.
  return length > 1e-6f ? away * (strength / length) : eng::Vec3(0.f);
}

void AgentHitReaction::Hit(eng::Collider* collider, const eng::Vec3& point) {
  eng::HitReaction* effector = Effector();
  if (!effector || !collider) return;
  effector->Hit(*collider, Force(point), point);
}

void AgentHitReaction::HitNamed(const char* name, const eng::Vec3& point) {
  // A body without that hit point does not flinch there; the effector logs the name once.
  if (eng::HitReaction* effector = Effector()) effector->HitNamed(name, Force(point), point);
}

void AgentHitReaction::HitHead(const eng::Vec3& point) { HitNamed("Head", point); }

void AgentHitReaction::HitChest(const eng::Vec3& point) { HitNamed("Chest", point); }

void AgentHitReaction::SetActive(bool state) {
  // Uses the pointer directly, so switching the flinch on or off does not set up hit points.
  if (_hitReaction) _hitReaction->SetEnabled(state);
}

}  // namespace game
