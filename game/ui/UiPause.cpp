/*
 * Ties the game's time to the panel's own visibility: enabling it pauses, disabling it unpauses.
 * The resume button only sets the UI state, so time runs again once that change has led to the
 * panel being disabled.
 */
#include "game/ui/UiPause.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/economy/IGcLevel.h"
#include "game/gameplay/ITimeController.h"
#include "game/profile/GameProfile.h"

namespace game {

void UiPause::Inject(eng::Injector& in) {
  UiElem::Inject(in);
  _gcLevel = in.TryGet<IGcLevel>();
  _timeController = in.TryGet<ITimeController>();
  _gameProfile = in.TryGet<GameProfile>();
}

void UiPause::OnStart() {
  if (eng::Button* b = ResumeButton.Get())
    _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) {
      if (_uiNavigator) _uiNavigator->SetState(EUiState::Gameplay);
    });
  if (eng::Button* b = HomeButton.Get())
    _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) {
      if (_gcLevel) _gcLevel->RestartLevel();
    });
}

void UiPause::OnEnable() {
  if (_timeController) _timeController->Pause();
  // Worked out on every enable, as the level number can change between openings. At level 5 the
  // button is off, at 6 it is on, and without a profile it stays off.
  if (eng::Button* b = HomeButton.Get()) b->Interactable = _gameProfile && _gameProfile->LevelNumber.Value() > kHomeFromLevel;
}

void UiPause::OnDisable() {
  if (_timeController) _timeController->Unpause();
}

void UiPause::Describe(eng::Fields& f) {
  UiElem::Describe(f);
  f.Field("_homeButton", HomeButton);
  f.Field("_resumeButton", ResumeButton);
}

}  // namespace game
