#include "game/ui/UiScopeController.h"

#include <algorithm>

#include "game/config/CameraConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/config/UiConfig.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/IZoomController.h"
#include "game/ui/UiNavigator.h"

namespace game {

void UiScopeController::Inject(eng::Injector& in) {
  _uiScopeHandle = in.TryGet<IUiScopeHandle>();
  _uiNavigator = in.Get<IUiNavigator>();
  _zoomController = in.Get<IZoomController>();
  _heroState = in.TryGet<HeroState>();
  _uiConfig = in.Get<UiConfig>();
  _cameraConfig = in.Get<CameraConfig>();
  _levelSettings = in.TryGet<LevelSettings>();
}

void UiScopeController::Initialize() {
  if (_uiScopeHandle) {
    _lifetimeDisposables += _uiScopeHandle->OnDragY().Subscribe([this](const float& dy) {
      const bool m16 = _levelSettings && _levelSettings->M16;
      if (!m16 && _uiNavigator && _uiNavigator->State().Value() == EUiState::Gameplay) OnScopeHandleDrag(dy);
    });
  }
  if (_zoomController) {
    _lifetimeDisposables += _zoomController->OnZoomOutEnd().Subscribe([this](const eng::Unit&) {
      const float threshold = _cameraConfig ? _cameraConfig->NoZoomMaxSlider : 0.f;
      const bool reloading = _heroState && _heroState->IsReload.Value();
      if (_handle01.Value() > threshold && !reloading) _handle01.SetValue(0.f);
    });
  }
}

void UiScopeController::OnScopeHandleDrag(float dy) {
  const float sensitivity = _uiConfig ? _uiConfig->SensitivityZoom : 1.f;
  _handle01.SetValue(std::clamp(_handle01.Value() + sensitivity * dy, 0.f, 1.f));
}

}  // namespace game
