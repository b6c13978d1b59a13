/*
 * Shows why the level was lost and turns the panel's buttons into restarts. The view merges button
 * clicks into two commands and switches layouts; the controller picks text and layout from the
 * level state, config and profile, and passes both commands to the level restart. Its Initialize
 * needs Inject to have run.
 */
#include "game/ui/UiFailView.h"

#include "engine/core/Fields.h"
#include "game/config/UiConfig.h"
#include "game/core/GameEvents.h"
#include "game/economy/IGcLevel.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"

namespace game {

void UiFailView::OnCreate() {
  // Every restart button feeds the same command, so the controller cannot tell which was pressed.
  for (const auto& h : RestartButtons)
    if (eng::Button* b = h.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onRestart.Execute(); });
  if (eng::Button* b = HomeButton.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onHome.Execute(); });
}

void UiFailView::SetText(const std::string& text) {
  if (eng::Text* t = FailText.Get()) t->Content = text;
}

void UiFailView::SetState(bool withHint) {
  if (eng::GameObject* g = StateWithHint.Get()) g->SetActive(withHint);
  if (eng::GameObject* g = StateDefault.Get()) g->SetActive(!withHint);
}

void UiFailView::Describe(eng::Fields& f) {
  f.Field("_failText", FailText);
  f.Field("_restartButtons", RestartButtons);
  f.Field("_homeButton", HomeButton);
  f.Field("_stateDefault", StateDefault);
  f.Field("_stateWithHint", StateWithHint);
}

void UiFailController::Inject(eng::Injector& in) {
  _levelState = in.TryGet<LevelState>();
  _uiConfig = in.TryGet<UiConfig>();
  _failView = in.TryGet<IUiFailView>();
  _gcLevel = in.TryGet<IGcLevel>();
  _gameEvents = in.Get<GameEvents>();
  _gameProfile = in.Get<GameProfile>();
}

void UiFailController::Initialize() {
  if (!_failView) return;
  // Decided once, at initialization: level 10 still gets the default layout, level 11 the one with
  // the hint.
  _failView->SetState(_gameProfile->LevelNumber.Value() > kHintAfterLevel);
  if (_levelState && _uiConfig)
    _lifetimeDisposables += _levelState->State.Subscribe([this](const ELevelState& s) {
      // Relies on the enum's order: values up to Win are ignored, and any value after it is
      // treated as a fail. A new state that is not a fail must therefore stand before Win.
      if (static_cast<int>(s) <= static_cast<int>(ELevelState::Win)) return;
      const auto it = _uiConfig->FailText.find(s);
      _failView->SetText(it != _uiConfig->FailText.end() ? it->second : "");
    });
  _lifetimeDisposables += _failView->OnRestart().Subscribe([this](const eng::Unit&) {
    // Both flags are set before the restart so that they are already in place when it runs. Home
    // leaves them as they are.
    _gameEvents->OpenMapMode = EOpenMapMode::ForceOpenMenu;
    _gameEvents->DontShowArsenalTutor = true;
    if (_gcLevel) _gcLevel->RestartLevel();
  });
  _lifetimeDisposables += _failView->OnHome().Subscribe([this](const eng::Unit&) {
    if (_gcLevel) _gcLevel->RestartLevel();
  });
}

}  // namespace game
