// IAgentFacade: a unit that walks: a soldier, or a tank seen as a target.
#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/Unit.h"
#include "game/units/EEnemyType.h"
#include "game/units/IUnitFacade.h"

namespace eng {
class Material;
class Transform;
}  // namespace eng

namespace game {

class AgentState;

class IAgentFacade : public virtual IUnitFacade, public virtual IExplosiveDamagable {
 public:
  virtual AgentState& State() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnHeadshot() const = 0;
  virtual EEnemyType EnemyType() const = 0;
  virtual eng::Transform* Transform() const = 0;
  // Where the tutorial's pointing hand aims.
  virtual eng::Transform* TutorialTarget() const = 0;
  virtual void Go(const eng::Vec3& destination, bool isRun) = 0;
  virtual void EnableRagdoll() = 0;
  virtual void AddRagdollVelocity(const eng::Vec3& velocity) = 0;
  virtual void AddRandomRagdollVelocity(const eng::Vec3& dir) = 0;
  virtual void ThrowRagdoll(const eng::Vec3& origin, float force) = 0;
  virtual void SetMaterial(std::shared_ptr<eng::Material> material) = 0;
  virtual void ResetMaterial() = 0;
  // Stops (true) or restarts (false) the body's animation and navigation.
  virtual void SetFreeze(bool state) = 0;
  virtual void SetVelocityZero() = 0;
};

}  // namespace game
