// BanditFacade: a soldier's root and its body zone: any collider of the soldier that is
// not under the head, helmet or armour reaches this. Body hits bleed and leave a decal;
// blasts throw the ragdoll even when they do no damage.
#pragma once

#include "game/units/AgentFacade.h"
#include "game/units/IBanditFacade.h"

namespace game {

class BanditAi;
class IAgentHitReaction;
class IBanditController;
class IDecalSpawner;
class IEffectsSpawner;
class LevelEvents;
struct TrapsConfig;

class BanditFacade : public AgentFacade, public virtual IBanditFacade {
 public:
  void Inject(eng::Injector& in) override;

  void TakeDamage(const eng::RaycastHit& hit, int damage) override;
  void TakeExplodeDamage(const eng::Vec3& origin, int damage, float force, float delay) override;
  bool IsPassive() const override;
  void Kill() override;
  void SetAggressive() override;

 private:
  IBanditController* _banditController = nullptr;
  IAgentHitReaction* _agentHitReaction = nullptr;
  const TrapsConfig* _trapsConfig = nullptr;
  IEffectsSpawner* _effectsSpawner = nullptr;
  LevelEvents* _levelEvents = nullptr;
  IDecalSpawner* _decalSpawner = nullptr;
  BanditAi* _banditAi = nullptr;
};

}  // namespace game
