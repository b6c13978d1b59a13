// IAgentHitReaction: the short flinch of a body at the point of a hit, pushed away from
// the hero. HitHead and HitChest bend at the body's hit point of that name and do nothing
// on a body without one.
#pragma once

#include "engine/math/Math.h"

namespace eng {
class Collider;
}

namespace game {

class IAgentHitReaction {
 public:
  virtual ~IAgentHitReaction() = default;
  virtual void Hit(eng::Collider* collider, const eng::Vec3& point) = 0;
  virtual void HitHead(const eng::Vec3& point) = 0;
  virtual void HitChest(const eng::Vec3& point) = 0;
  virtual void SetActive(bool state) = 0;
};

}  // namespace game
