// BanditHead: the head zone. One bullet of any damage kills any soldier but the boss; the
// boss loses BossHeadDamageMultiplier × damage and the hit counts as a headshot either way.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "game/units/EEnemyType.h"
#include "game/units/IDamagable.h"

namespace game {

class IAgentHitReaction;
class IBanditController;
class IEffectsSpawner;
class IUnitFacade;
class LevelEvents;
class LevelState;
class UnitHealth;
struct BalanceConfig;

class BanditHead : public eng::Component, public eng::IInjectable, public IDamagable, public IFinalShotCheckable {
 public:
  void Inject(eng::Injector& in) override;
  void TakeDamage(const eng::RaycastHit& hit, int damage) override;
  bool IsFinalShotOnLevel(int damage) const override;

 private:
  float BossMultiplier() const;

  EEnemyType _enemyType = EEnemyType::Simple;
  IBanditController* _banditController = nullptr;
  const BalanceConfig* _balanceConfig = nullptr;
  IEffectsSpawner* _effectsSpawner = nullptr;
  IAgentHitReaction* _hitReaction = nullptr;
  LevelState* _levelState = nullptr;
  UnitHealth* _unitHealth = nullptr;
  LevelEvents* _levelEvents = nullptr;
  IUnitFacade* _unit = nullptr;
};

}  // namespace game
