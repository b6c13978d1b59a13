// IAgentMover: an agent's walking and running over the navigation mesh.
#pragma once

#include "engine/math/Math.h"

namespace game {

class IAgentMover {
 public:
  virtual ~IAgentMover() = default;
  virtual eng::Vec3 Position() const = 0;
  virtual float RemainingDistance() const = 0;
  virtual void Go(const eng::Vec3& destination, bool isRun) = 0;
  virtual void Stop() = 0;
  // Switches the navigation agent on or off (off: it stands and keeps no path).
  virtual void SetActive(bool state) = 0;
  virtual bool IsActive() const = 0;
  // The navigation agent exists, is on and has a path.
  virtual bool IsValid() const = 0;
};

}  // namespace game
