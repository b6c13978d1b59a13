// UiScopeController: the scope overlay's controller, one per level. Keeps the 3D handle's
// position Handle_01 (0 no zoom, 1 full zoom) that drags move while in gameplay on a sniper
// level, fades the overlay in with the zoom, picks the scope pictures from the optics,
// shows the 3D zoom scale and text, and sends the 3D zoom-out button to the input.
#pragma once

#include <string>

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/ui/IUiScopeController.h"

namespace game {

class IUiNavigator;
class IUiScopeView;
class IZoomController;
class IGcUnlocks;
class IGcWeapon;
class IInput;
class HeroState;
struct GameProfile;
struct FeatureFlags;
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
  void SetScreenScale(float scale);
  float GetScreenScale() const;
  void OnScopeHandleDrag(float dy);

  // "{0}X" for a 3D handle position: 1 below NoZoomMaxSlider, else 2 up to the weapon's
  // maximum, truncated toward zero.
  static std::string ZoomText3D(float handle, float noZoomMaxSlider, float maxZoom);

 private:
  void SetScopeView();
  bool IsM16() const;

  IZoomController* _zoomController = nullptr;
  IGcUnlocks* _gcUnlocks = nullptr;
  IGcWeapon* _gcWeapon = nullptr;
  HeroState* _heroState = nullptr;
  GameProfile* _gameProfile = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  IInput* _input = nullptr;
  IUiScopeView* _uiScopeView = nullptr;
  IUiScopeHandle* _uiScopeHandle = nullptr;
  const FeatureFlags* _featureFlags = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  const CameraConfig* _cameraConfig = nullptr;
  const UiConfig* _uiConfig = nullptr;
  eng::ReactiveProperty<float> _handle01{0.f};
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
