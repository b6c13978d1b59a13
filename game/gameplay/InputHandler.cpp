/*
 * Forwards zoom inputs to the zoom controller through subscriptions made at Initialize and held
 * until Dispose. The pointers must be set before that, by Inject or by the constructor: without
 * both the controller and the gameplay input nothing is subscribed.
 */
#include "game/gameplay/InputHandler.h"

#include "game/config/LevelsConfig.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/IZoomController.h"
#include "game/input/IInput.h"
#include "game/ui/IUiGameplayView.h"

namespace game {

void InputHandler::Inject(eng::Injector& in) {
  _zoomController = in.Get<IZoomController>();
  _gameplayInput = in.Get<IGameplayInput>();
  _uiGameplayView = in.TryGet<IUiGameplayView>();
  _levelSettings = in.Get<LevelSettings>();
  _input = in.TryGet<IInput>();
}

void InputHandler::ControlZoom() {
  if (!_zoomController || !_gameplayInput) return;
  IZoomController* zoom = _zoomController;
  // The HUD view and the touch input are optional, and each is skipped when null.
  if (_uiGameplayView) _lifetimeDisposables += _uiGameplayView->OnZoomToggle().Subscribe([zoom](const eng::Unit&) { zoom->ToggleZoom(); });
  // The 3D scope's zoom-out button does what the flat HUD's does.
  if (_input) _lifetimeDisposables += _input->OnZoomOut().Subscribe([zoom](const eng::Unit&) { zoom->ToggleZoom(); });
  _lifetimeDisposables += _gameplayInput->VirtualZoomSlider().Subscribe([zoom](const float& v) { zoom->SetZoomInput(v); });
  if (_levelSettings && _levelSettings->M16) {
    // Pressing fire raises the scope at input 1, the top of the zoom range; releasing it lowers
    // the scope and returns the input to 0.
    _lifetimeDisposables += _gameplayInput->IsFire().Subscribe([zoom](const bool& fire) {
      zoom->SetIsZoom(fire);
      zoom->SetZoomInput(fire ? 1.f : 0.f);
    });
  }
}

}  // namespace game
