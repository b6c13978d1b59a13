// UiLevelController: picks the first screen of every level from the one-shot request left
// in GameEvents, then clears the request. One per level scope, the last UI controller made.
#pragma once

#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/core/GameEvents.h"
#include "game/ui/UiNavigator.h"

namespace game {

class UiLevelController final : public eng::IInitializable, public eng::IDisposable {
 public:
  UiLevelController() = default;
  UiLevelController(IUiNavigator& navigator, GameEvents& events) : _uiNavigator(&navigator), _gameEvents(&events) {}
  void Inject(eng::Injector& in);
  void Initialize() override { ApplyOpenMapMode(); }
  void Dispose() override { _lifetimeDisposables.Dispose(); }
  void ApplyOpenMapMode();

 private:
  IUiNavigator* _uiNavigator = nullptr;
  GameEvents* _gameEvents = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
