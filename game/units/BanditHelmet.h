// BanditHelmet: the helmet zone, on its own object under the head with a kinematic body.
// The first hit takes HelmetDamageMultiplier × damage (truncated) and knocks the helmet
// off: it falls free, spun away from the hero, showing its loose visual. Later hits, and
// the final-shot check of a helmet already off, do nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "game/units/IDamagable.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

namespace game {

class BanditAi;
class IAgentHitReaction;
class IBanditController;
class IEffectsSpawner;
class IHeroFacade;
class IUnitFacade;
class LevelState;
class UnitHealth;
struct AgentConfig;

class BanditHelmet : public eng::Component, public eng::IInjectable, public IDamagable, public IFinalShotCheckable {
 public:
  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;
  // Worn only by soldiers set to wear one; the loose visual starts hidden.
  void OnCreate() override;

  void TakeDamage(const eng::RaycastHit& hit, int damage) override;
  bool IsFinalShotOnLevel(int damage) const override;
  bool IsHit() const { return _hit; }
  // For helmets wired by hand.
  void SetParts(eng::Rigidbody* body, eng::GameObject* looseSkin);

 private:
  float Multiplier() const;

  eng::Handle<eng::Rigidbody> _helmetRigidbody;
  eng::Handle<eng::GameObject> _skin;
  IBanditController* _banditController = nullptr;
  const AgentConfig* _agentConfig = nullptr;
  IHeroFacade* _hero = nullptr;
  IEffectsSpawner* _effectsSpawner = nullptr;
  BanditAi* _banditAi = nullptr;
  IAgentHitReaction* _hitReaction = nullptr;
  LevelState* _levelState = nullptr;
  UnitHealth* _unitHealth = nullptr;
  IUnitFacade* _unit = nullptr;
  bool _hit = false;
};

}  // namespace game
