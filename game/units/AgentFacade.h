// AgentFacade: the root of a walking unit, forwarding to its state, mover, skin, animation
// and ragdoll. A freeze stops only what was running and a thaw restarts only what the
// freeze stopped: a body whose ragdoll switched its navigation off stays off.
#pragma once

#include "engine/core/Object.h"
#include "game/units/IAgentFacade.h"
#include "game/units/UnitFacade.h"

namespace game {

class AgentAnimator;
class IAgentMaterial;
class IAgentMover;
class IAgentRagdoll;

class AgentFacade : public UnitFacade, public virtual IAgentFacade {
 public:
  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;

  AgentState& State() const override { return *_agentState; }
  const eng::IObservable<eng::Unit>& OnHeadshot() const override;
  EEnemyType EnemyType() const override { return _enemyType; }
  eng::Transform* Transform() const override { return GetTransform(); }
  eng::Transform* TutorialTarget() const override { return _tutorialTarget.Get(); }
  void Go(const eng::Vec3& destination, bool isRun) override;
  void EnableRagdoll() override;
  void AddRagdollVelocity(const eng::Vec3& velocity) override;
  void AddRandomRagdollVelocity(const eng::Vec3& dir) override;
  void ThrowRagdoll(const eng::Vec3& origin, float force) override;
  void SetMaterial(std::shared_ptr<eng::Material> material) override;
  void ResetMaterial() override;
  void SetFreeze(bool state) override;
  void SetVelocityZero() override;

 protected:
  eng::Handle<eng::Transform> _tutorialTarget;
  AgentState* _agentState = nullptr;
  IAgentMover* _agentMover = nullptr;
  IAgentMaterial* _agentMaterial = nullptr;
  EEnemyType _enemyType = EEnemyType::None;
  AgentAnimator* _agentAnimator = nullptr;
  IAgentRagdoll* _agentRagdoll = nullptr;  // null for a body without one

 private:
  bool _frozeAnimator = false;
  bool _frozeMover = false;
};

}  // namespace game
