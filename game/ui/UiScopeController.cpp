/*
 * Connects the scope overlay to the zoom, the UI state and the player's drags. Handle_01 is the
 * centre: a drag changes it through OnScopeHandleDrag, and its subscription moves the indicator
 * and rewrites the zoom text. The overlay's alpha follows the navigator's FOV_t instead. On an M16
 * level the overlay is kept transparent and drags on the handle are ignored.
 */
#include "game/ui/UiScopeController.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/ui/Widgets.h"
#include "game/config/CameraConfig.h"
#include "game/config/FeatureFlags.h"
#include "game/config/LevelsConfig.h"
#include "game/config/UiConfig.h"
#include "game/economy/IGcUnlocks.h"
#include "game/economy/IGcWeapon.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/IZoomController.h"
#include "game/input/IInput.h"
#include "game/profile/GameProfile.h"
#include "game/ui/IUiScopeView.h"
#include "game/ui/UiNavigator.h"

namespace game {

void UiScopeController::Inject(eng::Injector& in) {
  _zoomController = in.TryGet<IZoomController>();
  _gcUnlocks = in.TryGet<IGcUnlocks>();
  _gcWeapon = in.TryGet<IGcWeapon>();
  _heroState = in.TryGet<HeroState>();
  _gameProfile = in.TryGet<GameProfile>();
  // Initialize uses the navigator without a null check, so it is fetched with Get, while the other
  // services are optional and tested before use.
  _uiNavigator = in.Get<IUiNavigator>();
  _input = in.TryGet<IInput>();
  _uiScopeView = in.TryGet<IUiScopeView>();
  _uiScopeHandle = in.TryGet<IUiScopeHandle>();
  _featureFlags = in.TryGet<FeatureFlags>();
  _levelSettings = in.TryGet<LevelSettings>();
  _cameraConfig = in.TryGet<CameraConfig>();
  _uiConfig = in.TryGet<UiConfig>();
}

bool UiScopeController::IsM16() const { return _levelSettings && _levelSettings->M16; }

std::string UiScopeController::ZoomText3D(float handle, float noZoomMaxSlider, float maxZoom) {
  float zoom = 1.f;
  // With a threshold of 0.5 and a maximum of 8, handle 0.75 lies halfway: Lerp(2, 8, 0.5) = 5,
  // shown as 5X. Handle 0.25 shows 1X, so the text jumps from 1X to 2X at the threshold.
  if (handle >= noZoomMaxSlider) zoom = eng::Lerp(2.f, maxZoom, eng::InverseLerp(noZoomMaxSlider, 1.f, handle));
  return std::to_string(static_cast<int>(std::trunc(zoom))) + "X";
}

void UiScopeController::Initialize() {
  // Captured by value in the lambdas below, so a later change to the config has no effect on them.
  const float noZoom = _cameraConfig ? _cameraConfig->NoZoomMaxSlider : 0.f;
  if (_uiScopeView) {
    // No bonus weapon yet: the profile has no such flag, so the sprites follow the optics.
    SetScopeView();
    _lifetimeDisposables += _uiNavigator->State().Subscribe(
        [this](const EUiState& s) { _uiScopeView->OnOff_ZoomScale3D(s == EUiState::Gameplay && !IsM16()); });
    _lifetimeDisposables += _handle01.Subscribe([this, noZoom](const float& h) {
      _uiScopeView->SetZoomScale3DIndicatorAnchorY(std::clamp(h, 0.f, 1.f));
      // Asked again on each handle change, so a new maximum shows with the next one.
      const float maxZoom = _gcWeapon ? _gcWeapon->GetMaxZoom() : 1.f;
      _uiScopeView->SetZoomText(ZoomText3D(h, noZoom, maxZoom));
    });
  }
  if (_uiScopeHandle) {
    _lifetimeDisposables += _uiScopeHandle->OnDragY().Subscribe([this](const float& dy) {
      // Drags outside gameplay are dropped here, because OnScopeHandleDrag makes no such check
      // itself.
      if (!IsM16() && _uiNavigator->State().Value() == EUiState::Gameplay) OnScopeHandleDrag(dy);
    });
  }
  if (_uiScopeView) {
    // An M16 level never subscribes to FOV_t, so the zoom does not overwrite this alpha.
    if (IsM16())
      _uiScopeView->SetAlpha(0.f);
    else
      _lifetimeDisposables += _uiNavigator->FOV_t().Subscribe([this](const float& t) { _uiScopeView->SetAlpha(t); });
    if (eng::Button* b = _uiScopeView->ZoomOutButton(); b && _input)
      _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _input->OnZoomOut().Execute(); });
  }
  if (_zoomController) {
    _lifetimeDisposables += _zoomController->OnZoomOutEnd().Subscribe([this, noZoom](const eng::Unit&) {
      const bool reloading = _heroState && _heroState->IsReload.Value();
      // A handle at or below the threshold stays where it is, and so does a higher one while the
      // rifle reloads.
      if (_handle01.Value() > noZoom && !reloading) _handle01.SetValue(0.f);
    });
  }
}

void UiScopeController::SetScopeView() {
  if (!_uiScopeView || !_uiConfig) return;
  const bool optics = _gcUnlocks && _gcUnlocks->HasUnlock(EUnlock::Optics);
  const bool thermal = _levelSettings && _levelSettings->ThermalFX;
  // Thermal outranks the optics for this sprite, but the 3D sprite and handle index below depend
  // on the optics alone.
  _uiScopeView->SetScopeSprite(thermal ? _uiConfig->ThermalScope : optics ? _uiConfig->ScopeSprite2 : _uiConfig->ScopeSprite1);
  _uiScopeView->SetScope3DSprite(optics ? _uiConfig->Scope3DSprite2 : _uiConfig->Scope3DSprite1);
  _uiScopeView->SetScope3DHandleIndex(optics ? 1 : 0);
}

void UiScopeController::SetScreenScale(float scale) {
  if (_uiScopeView) _uiScopeView->SetScreenScale(scale);
}
float UiScopeController::GetScreenScale() const { return _uiScopeView ? _uiScopeView->ScreenScale() : 1.f; }

void UiScopeController::OnScopeHandleDrag(float dy) {
  if (dy == 0.f) return;
  const float sensitivity = _uiConfig ? _uiConfig->SensitivityZoom : 1.f;
  const float old = _handle01.Value();
  const float requested = sensitivity * dy;
  const float now = std::clamp(old + requested, 0.f, 1.f);
  _handle01.SetValue(now);
  // The handle turns only as far as the value actually moved.
  if (_uiScopeView && requested != 0.f) {
    const float rotation = _uiConfig ? _uiConfig->SensitivityRotation : 0.f;
    // From 0.9 with a sensitivity of 1, a dy of 0.2 asks for 0.2 but moves only 0.1, so the handle
    // turns by half of rotation * dy; at the end stop it does not turn. A sensitivity of 0 makes
    // requested 0, which the test above keeps out of the division.
    _uiScopeView->RotateScopeHandle(rotation * dy * ((now - old) / requested));
  }
}

}  // namespace game
