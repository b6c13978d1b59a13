// AgentRagdoll: an agent's body as physics sees it, over the engine's ragdoll (and its
// active-ragdoll controller when the body has one). Alive, the bodies follow the
// animation kinematically. At death the controller goes active and one tween sequence
// blends the drawn pose onto the bodies, lets the muscles go and unpins them (the
// controller's own death fade is taken over, so there is one fade); a body without a
// controller keeps its death animation. EnableRagdoll lets the body go for good; a
// headshot on the dead body throws its head away from the hero; a pause or resume
// stops every body so nothing keeps flying after it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/tween/Tween.h"
#include "game/units/IAgentRagdoll.h"

namespace eng {
class ActiveRagdoll;
class Animator;
class NavMeshAgent;
class Ragdoll;
class Rigidbody;
}  // namespace eng

namespace game {

class AgentState;
class IAgentHitReaction;
class IHeroFacade;
class ITimeController;
class UnitHealth;
struct RagdollConfig;

class AgentRagdoll final : public eng::Component, public eng::IInjectable, public IAgentRagdoll {
 public:
  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void OnDestroy() override;

  void ThrowRagdoll(const eng::Vec3& origin, float force) override;
  void AddUpForce(float force) override;
  void AddVelocity(const eng::Vec3& velocity) override;
  void EnableRagdoll() override;
  void AddRandomVelocity(const eng::Vec3& dir) override;
  void SetVelocityZero() override;
  bool IsRagdoll() const override { return _isRagdoll; }
  // Lets the body go and throws its head away from the hero; the flinch stops.
  void HeadshotThrow();

  bool IsDeathTweenRunning() const { return _ragdollSequence.IsAlive(); }

 private:
  void StartDeathTween();
  // The bodies, once the ragdoll is built (it builds when its object starts).
  void TakeBodies();
  eng::Vec3 AwayFrom(const eng::Vec3& origin) const;

  std::vector<eng::Rigidbody*> _ragdoll;
  eng::Rigidbody* _mainBone = nullptr;
  eng::Rigidbody* _headBone = nullptr;
  eng::Ragdoll* _body = nullptr;
  eng::ActiveRagdoll* _activeRagdoll = nullptr;
  eng::NavMeshAgent* _navMeshAgent = nullptr;
  eng::Animator* _animator = nullptr;
  const RagdollConfig* _ragdollConfig = nullptr;
  UnitHealth* _unitHealth = nullptr;
  AgentState* _agentState = nullptr;
  IHeroFacade* _hero = nullptr;
  IAgentHitReaction* _hitReaction = nullptr;
  ITimeController* _timeController = nullptr;
  eng::Sequence _ragdollSequence;
  bool _isRagdoll = false;
};

}  // namespace game
