// IUiRenderActivator: the weapon showcase: which rifle (or unlock) model is on the stand,
// its spin, and where effects appear beside it.
#pragma once

#include "engine/math/Math.h"
#include "game/config/EWeapon.h"

namespace game {

class IUiRenderActivator {
 public:
  virtual ~IUiRenderActivator() = default;
  virtual eng::Vec3 NearPos() const = 0;
  virtual void SetActiveWeapon(EWeapon weapon) = 0;
  virtual void SetActiveUnlock(int number) = 0;
  virtual void DeactivateAll() = 0;
  virtual void SetRotationSpeed(float speed) = 0;
  virtual void ResetRotator() = 0;
};

}  // namespace game
