// LevelController: one level's life: counts its targets' deaths and headshots, decides its
// one outcome (the first condition raised wins; later ones are ignored) and runs the end
// sequence to the win or fail screen. Its waits are in game time, so a slow motion
// stretches them and a freeze halts them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/routine/Routine.h"
#include "game/config/ConfigEnums.h"
#include "game/ui/EUiState.h"

namespace game {

class GameEvents;
class HeroState;
class IAgentFacade;
class ITimeController;
class IUiGameplayController;
class IUiNavigator;
class IUnitFacade;
class LevelEvents;
class LevelState;

class LevelController final : public eng::Component, public eng::IInjectable {
 public:
  // Seconds of game time from the outcome to its screen, and when the zoom is reset on a win.
  static constexpr float kWinZoomResetDelay = 0.75f;
  static constexpr float kScreenDelay = 1.5f;

  void Inject(eng::Injector& in) override;
  void OnStart() override;

  static EUiState GetUiState(ELevelState state);

 private:
  void ArmEndOfLevel();
  void Finish(ELevelState outcome);
  eng::Routine EndSequence(ELevelState outcome);
  void ResetZoomSlider();

  // The level's targets: active at level start and not marked DontCountMe.
  std::vector<IUnitFacade*> _enemies;
  // Every agent active at level start; their headshots are counted.
  std::vector<IAgentFacade*> _fighterEnemies;
  LevelEvents* _levelEvents = nullptr;
  GameEvents* _gameEvents = nullptr;
  HeroState* _heroState = nullptr;
  LevelState* _levelState = nullptr;
  IUiGameplayController* _uiGameplayController = nullptr;  // optional until the HUD is built
  IUiNavigator* _uiNavigator = nullptr;
  ITimeController* _timeController = nullptr;
  bool _outcomeTaken = false;
};

}  // namespace game
