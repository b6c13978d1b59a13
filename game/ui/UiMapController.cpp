/*
 * Ties the map screen to the navigator, the profile and the game mode event. Each entry into the
 * Map state re-reads the level number, so the time freeze and the arsenal button follow the
 * player's progress.
 */
#include "game/ui/UiMapController.h"

#include "game/core/GameEvents.h"
#include "game/gameplay/ITimeController.h"
#include "game/profile/GameProfile.h"
#include "game/ui/UiMapView.h"
#include "game/ui/UiNavigator.h"

namespace game {

void UiMapController::Inject(eng::Injector& in) {
  _uiMapView = in.TryGet<IUiMapView>();
  _uiNavigator = in.Get<IUiNavigator>();
  _gameProfile = in.Get<GameProfile>();
  _gameEvents = in.Get<GameEvents>();
  _timeController = in.TryGet<ITimeController>();
}

void UiMapController::Initialize() {
  _lifetimeDisposables += _uiNavigator->State().Subscribe([this](const EUiState& s) {
    if (s != EUiState::Map) return;
    const int level = _gameProfile->LevelNumber.Value();
    // Level 1 passes false, level 2 and up pass true.
    if (_timeController) _timeController->SetTimeFreeze(level > 1);
    if (_uiMapView) _uiMapView->SetArsenalButtonActive(level >= kArsenalFromLevel);
  });
  // Placed after the state subscription, so time is still handled when there is no map view.
  if (!_uiMapView) return;
  _lifetimeDisposables += _uiMapView->OnGoArsenal().Subscribe([this](const eng::Unit&) {
    // Cleared before the state change, so whoever reacts to Arsenal already reads false.
    _gameEvents->IsArsenalPlayState = false;
    _uiNavigator->SetState(EUiState::Arsenal);
  });
  _lifetimeDisposables += _gameEvents->OnGameModeChanged.Subscribe([this](const EGameMode& mode) {
    if (mode == EGameMode::None) return;
    if (mode == EGameMode::Main)
      _uiMapView->SetMainMissionInfo();
    else
      _uiMapView->SetSpecialMissionInfo(mode);
  });
}

}  // namespace game
