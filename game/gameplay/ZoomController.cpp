/*
 * Zoom state and slider position are turned into one published field of view. A change of _isZoom
 * starts a tween of _zoom_t, and each new value goes to the navigator and the time controller
 * before the view is recomputed. Slider input also moves _fov_t, which picks how strong the zoomed
 * end is. Initialize makes these links, so until it has run a zoom request starts no tween.
 */
#include "game/gameplay/ZoomController.h"

#include "engine/math/Math.h"
#include "engine/tween/Tweens.h"
#include "game/config/CameraConfig.h"
#include "game/gameplay/ITimeController.h"
#include "game/ui/UiNavigator.h"

namespace game {

void ZoomController::Inject(eng::Injector& in) {
  _timeController = in.Get<ITimeController>();
  _uiNavigator = in.Get<IUiNavigator>();
  _cameraConfig = in.Get<CameraConfig>();
}

void ZoomController::Initialize() {
  _lifetimeDisposables += _isZoom.Subscribe([this](const bool& zoomIn) { TweenZoom(zoomIn); });
  _lifetimeDisposables += _zoom_t.Subscribe([this](const float& t) {
    if (_uiNavigator) _uiNavigator->FOV_t().SetValue(t);
    if (_timeController) _timeController->SetZoom_t(t);
    RecalcFov();
  });
  _lifetimeDisposables += _fov_t.Subscribe([this](const float&) { RecalcFov(); });
  auto applyFov = [this](const float&) { _fovOut.SetValue(_fov.Value() + _fovAddon.Value()); };
  _lifetimeDisposables += _fov.Subscribe(applyFov);
  _lifetimeDisposables += _fovAddon.Subscribe(applyFov);
}

void ZoomController::Dispose() {
  _zoomTween.Kill();
  _zoomTween = eng::Tween();
  _lifetimeDisposables.Dispose();
}

void ZoomController::SetFovRange(float normalFov, float zoomedFovMin, float zoomedFovMax) {
  _normalFov = normalFov;
  _zoomedFovMin = zoomedFovMin;
  _zoomedFovMax = zoomedFovMax;
  _hasRange = true;
  RecalcFov();
}

void ZoomController::SetZoomInput(float zoomInput) {
  const float threshold = _cameraConfig ? _cameraConfig->NoZoomMaxSlider : 0.f;
  SetIsZoom(zoomInput > threshold);
  // With a threshold of 0.2, an input of 0.6 zooms in and gives 0.5.
  _fov_t.SetValue(eng::InverseLerp(threshold, 1.f, zoomInput));
}

void ZoomController::TweenZoom(bool zoomIn) {
  const float target = zoomIn ? 1.f : 0.f;
  // The old tween must stop first, or two would write _zoom_t; the new one starts from the current
  // value, so reversing midway does not jump.
  _zoomTween.Kill();
  _zoomTween = eng::Tween();
  auto finished = [this, zoomIn] {
    _zoomTween = eng::Tween();
    if (!zoomIn) _onZoomOutEnd.OnNext(eng::Unit{});
  };
  // Already there (the first call, or a toggle back before the tween moved): done now.
  if (_zoom_t.Value() == target) {
    finished();
    return;
  }
  const float duration = !_cameraConfig ? 0.f : zoomIn ? _cameraConfig->ZoomInDuration : _cameraConfig->ZoomOutDuration;
  _zoomTween = eng::tween::To<float>([this] { return _zoom_t.Value(); }, [this](const float& t) { _zoom_t.SetValue(t); }, target, duration)
                   .SetClock(eng::TweenClock::Real)
                   .OnComplete(finished);
  if (_cameraConfig) _zoomTween.SetEase(zoomIn ? _cameraConfig->ZoomInEase : _cameraConfig->ZoomOutEase);
}

void ZoomController::RecalcFov() {
  if (!_hasRange) return;
  // For a normal view of 60 and a zoomed range of 20 to 10, _fov_t 0.5 gives 15; at _zoom_t 0.5
  // the view is 37.5 and _fov01 is 0.45.
  const float zoomed = eng::Lerp(_zoomedFovMin, _zoomedFovMax, _fov_t.Value());
  _fov.SetValue(eng::Lerp(_normalFov, zoomed, _zoom_t.Value()));
  _fov01.SetValue(eng::InverseLerp(_normalFov, _zoomedFovMax, _fov.Value()));
}

}  // namespace game
