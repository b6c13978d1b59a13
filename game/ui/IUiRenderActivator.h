// IUiRenderActivator: the showcase behind the arsenal and the unlock panel: one rifle or
// one unlock model at a time in front of its own camera.
#pragma once

#include "engine/math/Math.h"
#include "game/config/EWeapon.h"

namespace game {

class IUiRenderActivator {
 public:
  virtual ~IUiRenderActivator() = default;
  // Where effects spawn beside the model, in world space.
  virtual eng::Vec3 NearPos() const = 0;
  virtual void SetActiveWeapon(EWeapon weapon) = 0;
  virtual void SetActiveUnlock(int number) = 0;
  virtual void DeactivateAll() = 0;
  virtual void SetRotationSpeed(float speed) = 0;
  virtual void ResetRotator() = 0;
};

}  // namespace game
