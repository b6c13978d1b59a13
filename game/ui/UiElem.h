// UiElem: a panel that shows and hides itself with the screen state (by the list of states
// set on its object) and by its identifier. Base of the game's screens.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UiNavigator.h"

namespace game {

class UiElem : public eng::Component, public IUiElem, public eng::IInjectable, public eng::IInitializable {
 public:
  void Inject(eng::Injector& in) override;
  // Subscribes to the screen state for the component's lifetime.
  void Initialize() override;

  EUiElem Id() const override { return ElemId; }
  void ShowHide(bool show) override;
  void SetInteractable(bool interactable);
  void Describe(eng::Fields& f) override;

  // Authored settings (also set by code that builds screens).
  EUiElem ElemId = EUiElem::None;
  std::vector<EUiState> States;
  bool AutoOpen = true;
  bool AutoClose = true;
  eng::Handle<eng::CanvasGroup> Group;

 protected:
  IUiNavigator* _uiNavigator = nullptr;
};

}  // namespace game
