// ZoomController: raises and lowers the scope with a tween of Zoom_t in real time (slow
// motion and a frozen game do not slow the scope) and computes the field of view from the
// range the level's rifle sets. One for the whole run (main scope); each level re-arms it
// through SetFovRange.
#pragma once

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/rx/Subject.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/IZoomController.h"

namespace game {

struct CameraConfig;
class IUiNavigator;
class ITimeController;

class ZoomController final : public IZoomController, public eng::IInitializable, public eng::IDisposable {
 public:
  ZoomController() = default;
  ZoomController(ITimeController* timeController, IUiNavigator* navigator, const CameraConfig& cameraConfig)
      : _timeController(timeController), _uiNavigator(navigator), _cameraConfig(&cameraConfig) {}
  ~ZoomController() override { _zoomTween.Kill(); }
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override;

  const eng::IReadOnlyReactiveProperty<bool>& IsZoom() const override { return _isZoom; }
  float Zoom_t() const override { return _zoom_t.Value(); }
  eng::ReactiveProperty<float>& FovAddon() override { return _fovAddon; }
  const eng::IReadOnlyReactiveProperty<float>& Fov() const override { return _fovOut; }
  const eng::IReadOnlyReactiveProperty<float>& Fov_01() const override { return _fov01; }
  const eng::IObservable<eng::Unit>& OnZoomOutEnd() const override { return _onZoomOutEnd; }

  void SetFovRange(float normalFov, float zoomedFovMin, float zoomedFovMax) override;
  void SetIsZoom(bool isZoom) override { _isZoom.SetValue(isZoom); }
  void ToggleZoom() override { SetIsZoom(!_isZoom.Value()); }
  void SetZoomInput(float zoomInput) override;

  float Fov_t() const { return _fov_t.Value(); }
  bool IsTweening() const { return _zoomTween.IsAlive(); }

 private:
  void TweenZoom(bool zoomIn);
  void RecalcFov();

  ITimeController* _timeController = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  const CameraConfig* _cameraConfig = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;

  eng::ReactiveProperty<bool> _isZoom{false};
  eng::ReactiveProperty<float> _zoom_t{0.f};
  eng::Tween _zoomTween;
  eng::ReactiveProperty<float> _fov_t{0.f};
  eng::ReactiveProperty<float> _fov{0.f};
  float _normalFov = 0.f, _zoomedFovMin = 0.f, _zoomedFovMax = 0.f;
  bool _hasRange = false;
  eng::ReactiveProperty<float> _fovAddon{0.f};
  eng::ReactiveProperty<float> _fovOut{0.f};
  eng::ReactiveProperty<float> _fov01{0.f};
  eng::Subject<eng::Unit> _onZoomOutEnd;
};

}  // namespace game
