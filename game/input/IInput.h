// IInput: what gameplay reads of the touch layer: key states, the aiming drag stream, which
// drag area owns the touch, and the scope overlay's zoom-out request.
#pragma once

#include <map>

#include "engine/math/Math.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/input/EKey.h"

namespace game {

class IInput {
 public:
  virtual ~IInput() = default;
  // Written by the drag areas: the one that claimed the touch, None when no finger drags.
  virtual eng::ReactiveProperty<ETouchType>& CurTouchType() = 0;
  // Drag steps in widths of a 16:9 screen of the device's height.
  virtual eng::ReactiveCommand<eng::Vec2>& OnDrag() = 0;
  virtual eng::ReactiveCommand<>& OnZoomOut() = 0;
  // One entry for every key but None, for the whole run.
  virtual const std::map<EKey, eng::ReactiveProperty<bool>>& Keys() const = 0;
  const eng::ReactiveProperty<bool>& Key(EKey key) const { return Keys().at(key); }
};

}  // namespace game
