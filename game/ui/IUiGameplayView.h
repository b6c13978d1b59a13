// IUiGameplayView: the gameplay HUD's widgets as the zoom input sees them: the zoom
// slider's value (0..1) and the zoom-out toggle button's presses.
#pragma once

#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Unit.h"

namespace game {

class IUiGameplayView {
 public:
  virtual ~IUiGameplayView() = default;
  virtual const eng::IObservable<eng::Unit>& OnZoomToggle() const = 0;
  // Every change of the slider; 0 at first.
  virtual const eng::IReadOnlyReactiveProperty<float>& ZoomSlider() const = 0;
  virtual void SetZoomSlider(float value) = 0;
};

}  // namespace game
