// IAgentRagdoll: letting an agent's body fall and pushing it about.
#pragma once

#include "engine/math/Math.h"

namespace game {

class IAgentRagdoll {
 public:
  virtual ~IAgentRagdoll() = default;
  virtual void ThrowRagdoll(const eng::Vec3& origin, float force) = 0;
  virtual void AddUpForce(float force) = 0;
  virtual void AddVelocity(const eng::Vec3& velocity) = 0;
  // Once only: the body is let go and its navigation switched off for good.
  virtual void EnableRagdoll() = 0;
  virtual void AddRandomVelocity(const eng::Vec3& dir) = 0;
  virtual void SetVelocityZero() = 0;
  // The body has been let go.
  virtual bool IsRagdoll() const = 0;
};

}  // namespace game
