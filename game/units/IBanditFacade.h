// IBanditFacade: an enemy soldier as its wave and its helicopter know it.
#pragma once

#include "game/units/IAgentFacade.h"

namespace game {

class IBanditFacade : public virtual IAgentFacade {
 public:
  // Waits for its wave before it takes part.
  virtual bool IsPassive() const = 0;
  virtual void Kill() = 0;
  // Its wave has been released: it joins the fight.
  virtual void SetAggressive() = 0;
};

}  // namespace game
