#include "game/ui/UiElem.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void UiElem::Inject(eng::Injector& in) { _uiNavigator = in.Get<IUiNavigator>(); }

void UiElem::Initialize() {
  // The current state arrives at once, so every panel starts with the right visibility.
  _lifetimeDisposables += _uiNavigator->State().Subscribe([this](const EUiState& s) {
    const bool listed = std::find(_states.begin(), _states.end(), s) != _states.end();
    if (_autoOpen && listed) ShowHide(true);
    if (_autoClose && !listed) ShowHide(false);
  });
}

void UiElem::ShowHide(bool show) {
  eng::GameObject* go = GetGameObject();
  if (show && !go->IsActiveSelf())
    if (eng::CanvasGroup* group = _canvasGroup.Get()) group->interactable = true;
  go->SetActive(show);
}

void UiElem::SetInteractable(bool interactable) {
  if (eng::CanvasGroup* group = _canvasGroup.Get()) group->interactable = interactable;
}

void UiElem::Describe(eng::Fields& f) {
  f.Field("id", _id);
  f.Field("states", _states);
  f.Field("autoOpen", _autoOpen);
  f.Field("autoClose", _autoClose);
  f.Field("canvasGroup", _canvasGroup);
}

}  // namespace game
