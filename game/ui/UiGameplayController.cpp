#include "game/ui/UiGameplayController.h"

#include "game/ui/IUiGameplayView.h"

namespace game {

void UiGameplayController::Inject(eng::Injector& in) { _uiGameplayView = in.TryGet<IUiGameplayView>(); }

void UiGameplayController::ResetZoomSlider() {
  if (_uiGameplayView) _uiGameplayView->SetZoomSlider(0.f);
  _onResetZoom.Execute();
}

}  // namespace game
