// UiMissionInfoController: one briefing panel, in the panel's own scope with the screen it
// serves (Map or Menu). On every level load it writes the headline ("MISSION 7" on the map,
// "CONTRACT TO KILL" before play), the reward in "N0" form, and the entry's text and
// picture. Its start button: from the map into the arsenal on the way to the mission
// (whose start or play button goes on to the briefing), from the briefing into play.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Installer.h"
#include "engine/di/Roles.h"
#include "game/ui/EUiState.h"

namespace game {

class IUiMissionInfoView;
class IUiNavigator;
class IScenesManager;
class IGameController;
class GameEvents;
struct GameProfile;
struct LevelsConfig;

class UiMissionInfoController final : public eng::IInitializable, public eng::IDisposable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }
  // Writes the panel for the current level.
  void Refresh();
  static std::string Headline(EUiState panelState, int levelNumber);

 private:
  void OnStart();

  IUiMissionInfoView* _missionInfoView = nullptr;
  EUiState _uiState = EUiState::None;
  IUiNavigator* _uiNavigator = nullptr;
  GameEvents* _gameEvents = nullptr;
  IScenesManager* _scenesManager = nullptr;
  GameProfile* _gameProfile = nullptr;
  IGameController* _gameController = nullptr;
  const LevelsConfig* _levelsConfig = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

// The briefing panel's own scope: its controller, its view, and the screen it serves.
class UiMissionInfoInstaller : public eng::Component, public eng::IInstaller {
 public:
  EUiState UiState = EUiState::Map;
  void InstallBindings(eng::Container& scope) override;
  void Describe(eng::Fields& f) override;
};

}  // namespace game
