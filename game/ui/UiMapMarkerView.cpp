/*
 * Connects one map marker to the event that all markers share. A click runs from the button
 * through the view's _onClick to the controller, which raises OnGameModeChanged with the marker's
 * own mode. Each controller also listens to that event, the sender included, and compares the mode
 * with its own.
 */
#include "game/ui/UiMapMarkerView.h"

#include "engine/core/Fields.h"
#include "engine/di/Container.h"
#include "game/core/GameEvents.h"
#include "game/profile/GameProfile.h"
#include "game/ui/UiNavigator.h"

namespace game {

void UiMapMarkerView::OnStart() {
  if (eng::Button* b = Button.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onClick.Execute(); });
}

void UiMapMarkerView::SetActive(bool active) {
  // The two objects are always set to opposite states, so one look replaces the other.
  if (eng::GameObject* on = Active.Get()) on->SetActive(active);
  if (eng::GameObject* off = Inactive.Get()) off->SetActive(!active);
}

void UiMapMarkerView::SetInteractable(bool interactable) {
  if (eng::Button* b = Button.Get()) b->Interactable = interactable;
}

void UiMapMarkerView::Describe(eng::Fields& f) {
  f.Field("_type", Mode);
  f.Field("_active", Active);
  f.Field("_inactive", Inactive);
  f.Field("_button", Button);
}

void UiMapMarkerController::Inject(eng::Injector& in) {
  _view = in.Get<IUiMapMarkerView>();
  // A main scope wired for a narrower purpose (tools, tests) may lack the flow's services.
  _gameEvents = in.TryGet<GameEvents>();
  _uiNavigator = in.TryGet<IUiNavigator>();
  _gameProfile = in.TryGet<GameProfile>();
}

void UiMapMarkerController::Initialize() {
  // Comes before the check below, so the marker starts inactive even without the event service.
  _view->SetActive(false);
  if (!_gameEvents) return;
  // The click does not change the look itself; that happens when the event comes back through the
  // next subscription.
  _lifetimeDisposables += _view->OnClick().Subscribe([this](const eng::Unit&) { _gameEvents->OnGameModeChanged.Execute(_view->Type()); });
  _lifetimeDisposables +=
      _gameEvents->OnGameModeChanged.Subscribe([this](const EGameMode& mode) { _view->SetActive(mode == _view->Type()); });
  if (_uiNavigator && _gameProfile)
    _lifetimeDisposables += _uiNavigator->State().Subscribe([this](const EUiState& s) {
      // Checked again on each entry into the map: level 4 gives false, level 5 gives true.
      if (s == EUiState::Map) _view->SetInteractable(_gameProfile->LevelNumber.Value() >= kInteractableFromLevel);
    });
}

void UiMapMarkerInstaller::InstallBindings(eng::Container& c) {
  c.Bind<UiMapMarkerController>().As<eng::IInitializable, eng::IDisposable>();
  c.Bind<UiMapMarkerView>().FromComponent().As<IUiMapMarkerView>();
}

}  // namespace game
