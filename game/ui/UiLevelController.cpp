/*
 * Turns the pending OpenMapMode into a screen change, an event raised one frame later, or, for the
 * menu, both.
 */
#include "game/ui/UiLevelController.h"

#include "engine/rx/Observable.h"
#include "engine/rx/TimeOperators.h"

namespace game {

void UiLevelController::Inject(eng::Injector& in) {
  _uiNavigator = in.Get<IUiNavigator>();
  _gameEvents = in.Get<GameEvents>();
}

void UiLevelController::ApplyOpenMapMode() {
  GameEvents* events = _gameEvents;
  // The next-frame raises belong to this level: disposed with it, they never happen.
  auto nextFrame = [this](eng::ReactiveCommand<eng::Unit>& command) {
    // The command is captured by reference, which works because it is a member of GameEvents and
    // not a local.
    _lifetimeDisposables += (eng::Observable::Return(eng::Unit{}) | eng::rx::DelayFrame(1)).Subscribe([&command](const eng::Unit&) {
      command.Execute();
    });
  };
  switch (events->OpenMapMode) {
    case EOpenMapMode::ForceOpenMenu:
      nextFrame(events->LevelMenuLoaded);
      _uiNavigator->SetState(EUiState::Menu);
      break;
    case EOpenMapMode::DontOpen:
      // The navigator is left alone here, so the current screen state stays.
      nextFrame(events->LevelStarted);
      break;
    case EOpenMapMode::None:
      _uiNavigator->SetState(EUiState::Map);
      break;
  }
  // Back to None, so the next level opens the map unless a new request is made.
  events->OpenMapMode = EOpenMapMode::None;
}

}  // namespace game
