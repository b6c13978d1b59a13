// UiScopeController: the scope overlay's controller, one per level. For now only the 3D
// handle's position: drags on the handle move it (UiConfig.SensitivityZoom per screen
// height) while in gameplay on a sniper level, and it drops back to 0 when a zoom-out ends
// with the handle still raised and no reload running.
#pragma once

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/ui/IUiScopeController.h"

namespace game {

class IUiNavigator;
class IZoomController;
class HeroState;
struct UiConfig;
struct CameraConfig;
struct LevelSettings;

class UiScopeController final : public IUiScopeController, public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  const eng::IReadOnlyReactiveProperty<float>& Handle_01() const override { return _handle01; }
  void SetHandle01(float zoom01) override { _handle01.SetValue(zoom01); }
  void OnScopeHandleDrag(float dy);

 private:
  IUiScopeHandle* _uiScopeHandle = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  IZoomController* _zoomController = nullptr;
  HeroState* _heroState = nullptr;
  const UiConfig* _uiConfig = nullptr;
  const CameraConfig* _cameraConfig = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
  eng::ReactiveProperty<float> _handle01{0.f};
};

}  // namespace game
