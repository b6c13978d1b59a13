// IUiScopeController and IUiScopeHandle: the 3D scope's zoom handle. The handle's touch
// area reports vertical drags in screen heights; the controller keeps the handle position
// Handle_01 (0 no zoom, 1 full zoom) that the zoom input reads when the 3D scope is on.
#pragma once

#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveProperty.h"

namespace game {

class IUiScopeHandle {
 public:
  virtual ~IUiScopeHandle() = default;
  virtual const eng::IObservable<float>& OnDragY() const = 0;
};

class IUiScopeController {
 public:
  virtual ~IUiScopeController() = default;
  virtual const eng::IReadOnlyReactiveProperty<float>& Handle_01() const = 0;
  virtual void SetHandle01(float zoom01) = 0;
};

}  // namespace game
