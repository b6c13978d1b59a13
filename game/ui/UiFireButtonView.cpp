/*
 * Picks the fire button's sprite once, when the controller initializes: the level settings give
 * the mode and the view takes the matching sprite from the UI config.
 */
#include "game/ui/UiFireButtonView.h"

#include "engine/core/Fields.h"
#include "game/config/LevelsConfig.h"
#include "game/config/UiConfig.h"
#include "game/ui/UiImages.h"

namespace game {

void UiFireButtonView::Inject(eng::Injector& in) { _uiConfig = in.TryGet<UiConfig>(); }

void UiFireButtonView::SetImage(bool isM16) {
  // Without a config the authored picture stays.
  if (_uiConfig) SetImageSprite(ButtonImage.Get(), isM16 ? _uiConfig->M16AimControl : _uiConfig->SimpleAimControl);
}

void UiFireButtonView::Describe(eng::Fields& f) { f.Field("_buttonImage", ButtonImage); }

void UiFireButtonController::Inject(eng::Injector& in) {
  _view = in.TryGet<IUiFireButtonView>();
  _levelSettings = in.TryGet<LevelSettings>();
}

void UiFireButtonController::Initialize() {
  // Missing level settings count as a level without the M16.
  if (_view) _view->SetImage(_levelSettings && _levelSettings->M16);
}

}  // namespace game
