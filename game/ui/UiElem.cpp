/*
 * Opens and closes a panel as the navigator's state enters or leaves its list; Inject must supply
 * the navigator before Initialize subscribes.
 */
#include "game/ui/UiElem.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void UiElem::Inject(eng::Injector& in) { _uiNavigator = in.Get<IUiNavigator>(); }

void UiElem::Initialize() {
  // The current state arrives at once, so every panel starts with the right visibility.
  _lifetimeDisposables += _uiNavigator->State().Subscribe([this](const EUiState& s) {
    const bool listed = std::find(States.begin(), States.end(), s) != States.end();
    // The flags act separately: with AutoOpen alone a listed state opens the panel, but closing it
    // is left to a ShowHide(false) call.
    if (AutoOpen && listed) ShowHide(true);
    if (AutoClose && !listed) ShowHide(false);
  });
}

void UiElem::ShowHide(bool show) {
  eng::GameObject* go = GetGameObject();
  // Input is restored only when a hidden panel opens. Showing one that is already active keeps an
  // earlier SetInteractable(false).
  if (show && !go->IsActiveSelf())
    if (eng::CanvasGroup* group = Group.Get()) group->Interactable = true;
  go->SetActive(show);
}

void UiElem::SetInteractable(bool interactable) {
  if (eng::CanvasGroup* group = Group.Get()) group->Interactable = interactable;
}

void UiElem::Describe(eng::Fields& f) {
  f.Field("id", ElemId);
  f.Field("states", States);
  f.Field("autoOpen", AutoOpen);
  f.Field("autoClose", AutoClose);
  f.Field("canvasGroup", Group);
}

}  // namespace game
