// AgentHitReaction: an agent's flinch, over the engine's hit-reaction effector on its
// body. Every push points away from the hero (its target for enemies) with the record's
// HitReactionForce. The effector's hit points are made from the body's ragdoll the first
// time they are needed (the ragdoll is built after the scope comes up), with the game's
// names "Head" and "Chest" mapped onto the skeleton's bones.
#pragma once

#include "engine/di/Injector.h"
#include "game/units/IAgentHitReaction.h"

namespace eng {
class HitReaction;
}

namespace game {

class IHeroFacade;
struct RagdollConfig;

class AgentHitReaction final : public IAgentHitReaction {
 public:
  void Inject(eng::Injector& in);

  void Hit(eng::Collider* collider, const eng::Vec3& point) override;
  void HitHead(const eng::Vec3& point) override;
  void HitChest(const eng::Vec3& point) override;
  void SetActive(bool state) override;

 private:
  // The effector with its hit points, or null when the body has none.
  eng::HitReaction* Effector();
  eng::Vec3 Force(const eng::Vec3& point) const;
  void HitNamed(const char* name, const eng::Vec3& point);

  eng::HitReaction* _hitReaction = nullptr;
  const RagdollConfig* _ragdollConfig = nullptr;
  IHeroFacade* _hero = nullptr;
  bool _hitPointsMade = false;
};

}  // namespace game
