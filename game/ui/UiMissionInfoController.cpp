/*
 * Drives one briefing panel from the level number, the reward and the level list, and turns its
 * start press into the next UI state. Initialize subscribes to the view and to level loads, and
 * each load runs Refresh, which rewrites the panel. The installer binds its screen value as an
 * instance beside the controller, which is how the controller learns which panel it serves.
 */
#include "game/ui/UiMissionInfoController.h"

#include "engine/core/Fields.h"
#include "engine/di/Container.h"
#include "game/config/LevelsConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameEvents.h"
#include "game/core/IScenesManager.h"
#include "game/profile/GameProfile.h"
#include "game/ui/UiMissionInfoView.h"
#include "game/ui/UiNavigator.h"
#include "game/util/NumberFormat.h"

namespace game {

void UiMissionInfoController::Inject(eng::Injector& in) {
  _missionInfoView = in.Get<IUiMissionInfoView>();
  // Copied out once, so a later change to the installer's field does not reach the controller.
  _uiState = *in.Get<EUiState>();
  // A main scope wired for a narrower purpose (tools, tests) may lack the flow's services:
  // the panel then stays as authored.
  _uiNavigator = in.TryGet<IUiNavigator>();
  _gameEvents = in.TryGet<GameEvents>();
  _scenesManager = in.TryGet<IScenesManager>();
  _gameProfile = in.TryGet<GameProfile>();
  _gameController = in.TryGet<IGameController>();
  _levelsConfig = in.TryGet<LevelsConfig>();
}

std::string UiMissionInfoController::Headline(EUiState panelState, int levelNumber) {
  if (panelState == EUiState::Map) return "MISSION " + std::to_string(levelNumber);
  if (panelState == EUiState::Menu) return "CONTRACT TO KILL";
  return "";
}

void UiMissionInfoController::Initialize() {
  // OnStart and Refresh dereference these three unchecked, so nothing is subscribed unless all of
  // them exist.
  if (!_uiNavigator || !_gameEvents || !_gameProfile) return;
  _lifetimeDisposables += _missionInfoView->OnStart().Subscribe([this](const eng::Unit&) { OnStart(); });
  // Without a scenes manager no load event would come, so the panel is written once right away.
  if (_scenesManager)
    _lifetimeDisposables += _scenesManager->OnLevelLoaded().Subscribe([this](const bool&) { Refresh(); });
  else
    Refresh();
}

void UiMissionInfoController::Refresh() {
  const int level = _gameProfile->LevelNumber.Value();
  _missionInfoView->SetReward(NumberFormat::N0(static_cast<int64_t>(_gameController ? _gameController->GetLevelReward() : 0)));
  if (_levelsConfig && !_levelsConfig->Levels.empty()) {
    // Numbers past the list cycle back over it.
    const size_t count = _levelsConfig->Levels.size();
    // Levels count from 1, the index from 0. With 10 entries level 10 gives 9 and level 11 gives
    // 0. Since % keeps the sign, level 0 would give -1; adding count before the second % makes it
    // 9.
    const size_t index =
        static_cast<size_t>(((level - 1) % static_cast<int>(count) + static_cast<int>(count)) % static_cast<int>(count));
    const LevelData& entry = _levelsConfig->Levels[index];
    _missionInfoView->SetLevelInfo(entry.LevelInfo);
    _missionInfoView->SetLevelImage(entry.MissionImage);
  }
  _missionInfoView->SetLevelNumber(Headline(_uiState, level));
}

void UiMissionInfoController::OnStart() {
  if (_uiState == EUiState::Menu) {
    // The switch to Gameplay is delivered first, so LevelStarted's subscribers run after it.
    _uiNavigator->SetState(EUiState::Gameplay);
    _gameEvents->LevelStarted.Execute();
    return;
  }
  if (_uiState == EUiState::Map) {
    // Set before the state change, because state subscribers run inside SetState and would
    // otherwise still read the old flag.
    _gameEvents->IsArsenalPlayState = true;
    _uiNavigator->SetState(EUiState::Arsenal);
  }
}

void UiMissionInfoInstaller::InstallBindings(eng::Container& c) {
  c.Bind<UiMissionInfoController>().As<eng::IInitializable, eng::IDisposable>();
  c.Bind<UiMissionInfoView>().FromComponent().As<IUiMissionInfoView>();
  c.BindInstance(UiState);
}

void UiMissionInfoInstaller::Describe(eng::Fields& f) { f.Field("_uiState", UiState); }

}  // namespace game
