// IWeakWeaponPopupController: the warning that the rifle in hand is short of what the
// coming mission asks, opened by the arsenal's start button.
#pragma once

#include "engine/rx/ReactiveProperty.h"

namespace game {

class IWeakWeaponPopupController {
 public:
  virtual ~IWeakWeaponPopupController() = default;
  virtual const eng::IReadOnlyReactiveProperty<bool>& IsOpened() const = 0;
  virtual void Open() = 0;
};

}  // namespace game
