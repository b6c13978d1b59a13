/*
 * Turns a bullet in the head into a headshot on the controller: an outright kill for ordinary
 * soldiers, scaled damage for the boss. The flinch and the blood effect follow in both cases. The
 * final-shot forecast splits by the same enemy type, so the two methods must change together.
 */
#include "game/units/BanditHead.h"

#include <limits>

#include "game/config/BalanceConfig.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/units/UnitHealth.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/units/BanditZones.h"
#include "game/units/IAgentHitReaction.h"
#include "game/units/IBanditController.h"
#include "game/units/IUnitFacade.h"

namespace game {

void BanditHead::Inject(eng::Injector& in) {
  // Without a bound type the field keeps Simple, and the head is deadly.
  if (const EEnemyType* type = in.TryGet<EEnemyType>()) _enemyType = *type;
  _banditController = in.Get<IBanditController>();
  _balanceConfig = in.TryGet<BalanceConfig>();
  _effectsSpawner = in.TryGet<IEffectsSpawner>();
  _hitReaction = in.TryGet<IAgentHitReaction>();
  _levelState = in.TryGet<LevelState>();
  _unitHealth = in.Get<UnitHealth>();
  _levelEvents = in.TryGet<LevelEvents>();
  _unit = in.TryGet<IUnitFacade>();
}

float BanditHead::BossMultiplier() const { return _balanceConfig ? _balanceConfig->BossHeadDamageMultiplier : 1.f; }

void BanditHead::TakeDamage(const eng::RaycastHit& hit, int damage) {
  if (_enemyType == EEnemyType::Boss) {
    // The cast drops the fraction: a multiplier of 1.5 and a damage of 35 give 52.5, so 52 is
    // taken.
    _banditController->TakeHeadshot(static_cast<int>(BossMultiplier() * static_cast<float>(damage)));
  } else {
    _banditController->TakeHeadshot();
  }
  if (_hitReaction) _hitReaction->Hit(hit.Collider, hit.Point);
  SpawnZoneHitFx(_effectsSpawner, _levelEvents, hit, EEffect::HeadshotHit);
}

bool BanditHead::IsFinalShotOnLevel(int damage) const {
  // An infinite loss brings any finite health below zero, which matches the outright kill in
  // TakeDamage.
  if (_enemyType != EEnemyType::Boss) return IsFinalShot(_levelState, _unitHealth, _unit, std::numeric_limits<double>::infinity());
  return IsFinalShot(_levelState, _unitHealth, _unit, static_cast<double>(BossMultiplier()) * damage);
}

}  // namespace game
