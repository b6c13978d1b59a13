// IBreathController: the scope's breath sway as Euler angles, and the end of the
// hold-breath narrowing.
#pragma once

#include "engine/math/Math.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/Unit.h"

namespace game {

class IBreathController {
 public:
  virtual ~IBreathController() = default;
  // Degrees; read once a frame by the camera controller.
  virtual eng::Vec3 Breath() const = 0;
  // Raised when the hold-breath narrowing has completed.
  virtual const eng::IObservable<eng::Unit>& SlomoAbilityCompleted() const = 0;
};

}  // namespace game
