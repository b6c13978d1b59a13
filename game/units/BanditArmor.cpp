/*
 * Passes a bullet that strikes the vest to the soldier's controller, which lowers the health, then
 * plays the chest flinch and the vest effect at the hit point. Inject has to run before OnCreate,
 * which decides from the soldier's settings whether the vest object stays active.
 */
#include "game/units/BanditArmor.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/units/BanditAi.h"
#include "game/gameplay/LevelState.h"
#include "game/units/BanditZones.h"
#include "game/units/IAgentHitReaction.h"
#include "game/units/IBanditController.h"
#include "game/units/IUnitFacade.h"
#include "game/units/UnitHealth.h"

namespace game {

void BanditArmor::Inject(eng::Injector& in) {
  _banditController = in.Get<IBanditController>();
  _effectsSpawner = in.TryGet<IEffectsSpawner>();
  _unitHealth = in.Get<UnitHealth>();
  _banditAi = in.TryGet<BanditAi>();
  _hitReaction = in.TryGet<IAgentHitReaction>();
  _levelState = in.TryGet<LevelState>();
  _unit = in.TryGet<IUnitFacade>();
}

void BanditArmor::OnCreate() {
  eng::GameObject* go = GetGameObject();
  if (!_unitHealth) return;  // outside a soldier's scope
  // Missing settings count as no vest, and a vest hidden here never subscribes to the death below.
  if (!_banditAi || !_banditAi->Armor) {
    go->SetActive(false);
    return;
  }
  _lifetimeDisposables += _unitHealth->IsDead.Subscribe([go](const bool& dead) {
    if (dead) go->SetActive(false);
  });
}

void BanditArmor::TakeDamage(const eng::RaycastHit& hit, int damage) {
  _banditController->TakeDamage(damage);
  if (_hitReaction) _hitReaction->HitChest(hit.Point);
  if (_effectsSpawner) _effectsSpawner->Spawn(hit.Point, EEffect::BodyArmorHit);
}

// The damage goes in unscaled, just as TakeDamage passes it on, so forecast and real loss agree.
bool BanditArmor::IsFinalShotOnLevel(int damage) const { return IsFinalShot(_levelState, _unitHealth, _unit, damage); }

}  // namespace game
