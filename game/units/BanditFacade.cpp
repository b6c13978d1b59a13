/*
 * Turns body hits and blasts into damage on the controller, followed by the visible reaction:
 * flinch, blood and decal for a bullet, a thrown ragdoll for a blast. Kill and SetAggressive go
 * straight to the controller, which shares the BanditAi settings that IsPassive reads.
 */
#include "game/units/BanditFacade.h"

#include "engine/core/Transform.h"

#include "game/config/TrapsConfig.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/gameplay/LevelEvents.h"
#include "game/units/BanditAi.h"
#include "game/units/BanditZones.h"
#include "game/units/IAgentHitReaction.h"
#include "game/units/IAgentRagdoll.h"
#include "game/units/IBanditController.h"

namespace game {

void BanditFacade::Inject(eng::Injector& in) {
  AgentFacade::Inject(in);
  _banditController = in.Get<IBanditController>();
  _agentHitReaction = in.TryGet<IAgentHitReaction>();
  _trapsConfig = in.TryGet<TrapsConfig>();
  _effectsSpawner = in.TryGet<IEffectsSpawner>();
  _levelEvents = in.TryGet<LevelEvents>();
  _decalSpawner = in.TryGet<IDecalSpawner>();
  _banditAi = in.TryGet<BanditAi>();
}

void BanditFacade::TakeDamage(const eng::RaycastHit& hit, int damage) {
  _banditController->TakeDamage(damage);
  if (_agentHitReaction) _agentHitReaction->Hit(hit.Collider, hit.Point);
  SpawnZoneHitFx(_effectsSpawner, _levelEvents, hit, EEffect::EnemyBlood);
  // The normal points out of the surface, so its negation turns the decal to face into the body;
  // the struck transform goes along with it.
  if (_decalSpawner) _decalSpawner->SpawnBlood(hit.Point, eng::LookRotation(-hit.Normal), hit.Transform);
}

void BanditFacade::TakeExplodeDamage(const eng::Vec3& origin, int damage, float force, float /*delay*/) {
  _banditController->TakeDamage(damage);
  if (!_agentRagdoll) return;
  _agentRagdoll->ThrowRagdoll(origin, force);
  // The lift scales with the blast: a multiplier of 0.5 and a force of 10 give 5. Without a config
  // there is no lift, only the throw.
  const float up = _trapsConfig ? _trapsConfig->ExplodeUpForceMultiplier : 0.f;
  _agentRagdoll->AddUpForce(up * force);
}

// A soldier without settings counts as not passive.
bool BanditFacade::IsPassive() const { return _banditAi && _banditAi->DontReactOnShot; }

void BanditFacade::Kill() { _banditController->Kill(); }

void BanditFacade::SetAggressive() { _banditController->SetAggressive(); }

}  // namespace game
