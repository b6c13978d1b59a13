// UiGameplayController: the gameplay HUD's controller, one per level on an object of its
// own. Decides which HUD widgets show (slider, fire, zoom-out, thermal, pause), writes the
// magnification text and the blood overlay, opens the pause screen, and runs the temporary
// zoom-out (on its own object, in real time).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/ui/IUiGameplayController.h"

namespace game {

class IUiGameplayView;
class IUiScopeController;
class IUiNavigator;
class IZoomController;
class IGcUnlocks;
class IRemoteConfig;
class ITutorialController1;
class HeroState;
class LevelState;
struct GameProfile;
struct FeatureFlags;
struct LevelSettings;
struct CameraConfig;

class UiGameplayController : public eng::Component,
                             public IUiGameplayController,
                             public eng::IInjectable,
                             public eng::IInitializable,
                             public eng::IDisposable {
 public:
  void Inject(eng::Injector& in) override;
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  void ResetZoomSlider() override;
  void ResetZoomSliderTemp(float time) override;
  const eng::IObservable<eng::Unit>& OnResetZoom() const override { return _onResetZoom; }
  const eng::IObservable<eng::Unit>& OnThermal() const override;
  void ShowHideZoomSlider(bool show) override;
  void ShowHideFireButton(bool show) override;
  void SetZoomSliderBlock(bool block) override;
  void SetFireButtonGlow(bool on) override;
  void SetThermalTutorialHand(bool on) override;
  void SetScreenScale(float scale) override;

  // "{0}X" for a flat-slider value: 1 below NoZoomMaxSlider, else 2 up to the optics'
  // maximum, to the nearest integer (halves to even).
  static std::string ZoomText(float slider, float noZoomMaxSlider, float maxZoom);
  // 1 - clamp(hp / max / 0.7): none above 70 % health, opaque at 0.
  static float BloodAlpha(int hpCur, int hpMax);

 private:
  bool IsM16() const;
  // The first level's tutorial shows and hides the fire button itself.
  bool TutorialOwnsFire() const;
  int LevelNumber() const;

  IUiGameplayView* _uiGameplayView = nullptr;
  IUiScopeController* _uiScopeController = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  const ITutorialController1* _tutorialController1 = nullptr;
  IZoomController* _zoomController = nullptr;
  IGcUnlocks* _gcUnlocks = nullptr;
  GameProfile* _gameProfile = nullptr;
  HeroState* _heroState = nullptr;
  LevelState* _levelState = nullptr;
  const FeatureFlags* _featureFlags = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  const CameraConfig* _cameraConfig = nullptr;
  const IRemoteConfig* _remoteConfig = nullptr;
  eng::ReactiveCommand<> _onResetZoom;
};

}  // namespace game
