// IZoomController: the hero's scope state. IsZoom says whether the rifle is at the eye;
// Zoom_t how far the raise has gone (0 normal view, 1 through the scope); Fov the field of
// view for the gameplay camera, narrowing with the zoom input inside the rifle's range.
#pragma once

#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Unit.h"

namespace game {

class IZoomController {
 public:
  virtual ~IZoomController() = default;
  virtual const eng::IReadOnlyReactiveProperty<bool>& IsZoom() const = 0;
  virtual float Zoom_t() const = 0;
  // An offset added to the field of view (the hold-breath ability narrows it).
  virtual eng::ReactiveProperty<float>& FovAddon() = 0;
  // 0 until the first SetFovRange.
  virtual const eng::IReadOnlyReactiveProperty<float>& Fov() const = 0;
  // Where the field of view lies between the normal (0) and the narrowest (1) one.
  virtual const eng::IReadOnlyReactiveProperty<float>& Fov_01() const = 0;
  // Raised when a zoom-out has finished.
  virtual const eng::IObservable<eng::Unit>& OnZoomOutEnd() const = 0;

  // Degrees: the unzoomed view, the view at the lowest and at the highest magnification.
  virtual void SetFovRange(float normalFov, float zoomedFovMin, float zoomedFovMax) = 0;
  virtual void SetIsZoom(bool isZoom) = 0;
  virtual void ToggleZoom() = 0;
  // 0..1: up to CameraConfig.NoZoomMaxSlider the scope stays down; above it the scope is up
  // and the rest of the range picks the magnification.
  virtual void SetZoomInput(float zoomInput) = 0;
};

}  // namespace game
