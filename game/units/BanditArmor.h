// BanditArmor: the armour vest zone. It takes the full damage, as the body does; only the
// effect (sparks on the vest) and the chest flinch differ. Worn only by soldiers set to
// wear it, and gone when the soldier dies.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "game/units/IDamagable.h"

namespace game {

class BanditAi;
class IAgentHitReaction;
class IBanditController;
class IEffectsSpawner;
class IUnitFacade;
class LevelState;
class UnitHealth;

class BanditArmor : public eng::Component, public eng::IInjectable, public IDamagable, public IFinalShotCheckable {
 public:
  void Inject(eng::Injector& in) override;
  void OnCreate() override;
  void TakeDamage(const eng::RaycastHit& hit, int damage) override;
  bool IsFinalShotOnLevel(int damage) const override;

 private:
  IBanditController* _banditController = nullptr;
  IEffectsSpawner* _effectsSpawner = nullptr;
  UnitHealth* _unitHealth = nullptr;
  BanditAi* _banditAi = nullptr;
  IAgentHitReaction* _hitReaction = nullptr;
  LevelState* _levelState = nullptr;
  IUnitFacade* _unit = nullptr;
};

}  // namespace game
