/*
 * Turns the first end condition of a level into its outcome, and meanwhile keeps the counts of
 * targets and headshots in LevelState. OnStart makes the subscriptions, so Inject must have filled
 * the pointers before it. The hero's death, the last affirmed target and four level events lead to
 * Finish, which lets one outcome through and starts EndSequence to publish the state, hide the
 * controls and, after a wait, switch to the matching screen.
 */
#include "game/gameplay/LevelController.h"

#include <algorithm>
#include <memory>

#include "engine/routine/Wait.h"
#include "engine/rx/Operators.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/ITimeController.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/ui/IUiGameplayController.h"
#include "game/ui/UiNavigator.h"
#include "game/units/IAgentFacade.h"
#include "game/units/UnitHealth.h"

namespace game {

void LevelController::Inject(eng::Injector& in) {
  _enemies = in.GetAll<IUnitFacade>();
  _fighterEnemies = in.GetAll<IAgentFacade>();
  _levelEvents = in.Get<LevelEvents>();
  _gameEvents = in.Get<GameEvents>();
  _heroState = in.Get<HeroState>();
  _levelState = in.Get<LevelState>();
  _uiGameplayController = in.TryGet<IUiGameplayController>();
  _uiNavigator = in.Get<IUiNavigator>();
  _timeController = in.Get<ITimeController>();
}

// The five losing outcomes share the Fail screen; a state that is neither a win nor a loss maps to
// None.
EUiState LevelController::GetUiState(ELevelState state) {
  switch (state) {
    case ELevelState::Win: return EUiState::Win;
    case ELevelState::Fail:
    case ELevelState::CaseFail:
    case ELevelState::HostageDead:
    case ELevelState::AllyDead:
    case ELevelState::ConstructionDestroy: return EUiState::Fail;
    default: return EUiState::None;
  }
}

void LevelController::OnStart() {
  ArmEndOfLevel();
  for (IAgentFacade* agent : _fighterEnemies)
    _lifetimeDisposables += agent->OnHeadshot().Subscribe([this](const eng::Unit&) { ++_levelState->HeadshotsCount; });
  // The count starts from the very units whose deaths lower it, so the last target is
  // the one that brings it to 0.
  _levelState->EnemiesCount = static_cast<int>(_enemies.size());
  _lifetimeDisposables += _levelEvents->OnEnemyDied.Subscribe([this](IUnitFacade* const& unit) {
    // A reported unit that is not in _enemies leaves the count alone.
    if (std::find(_enemies.begin(), _enemies.end(), unit) != _enemies.end()) --_levelState->EnemiesCount;
  });
  _lifetimeDisposables += _gameEvents->LevelMenuLoaded.Subscribe([this](const eng::Unit&) { _timeController->SetTimeFreeze(false); });
  // Entering the menu raises LevelMenuLoaded, which the subscription just above answers by lifting
  // the time freeze.
  _lifetimeDisposables += (_uiNavigator->State().AsStream() | eng::rx::Where([](const EUiState& s) { return s == EUiState::Menu; }))
                              .Subscribe([this](const EUiState&) { _gameEvents->LevelMenuLoaded.Execute(); });
}

void LevelController::ArmEndOfLevel() {
  _lifetimeDisposables += (_heroState->HpCur.AsStream() | eng::rx::First([](const int& hp) { return hp <= 0; }))
                              .Subscribe([this](const int&) { Finish(ELevelState::Fail); });
  if (!_enemies.empty()) {
    // One counter is shared by the targets' callbacks and lives as long as they do. First lets a
    // unit count once, so with 3 targets the third affirmation wins. The win rests on Affirmed,
    // not on EnemiesCount.
    auto affirmed = std::make_shared<size_t>(0);
    for (IUnitFacade* unit : _enemies) {
      _lifetimeDisposables += (unit->Health().Affirmed.AsStream() | eng::rx::First([](const bool& a) { return a; }))
                                  .Subscribe([this, affirmed](const bool&) {
                                    if (++*affirmed == _enemies.size()) Finish(ELevelState::Win);
                                  });
    }
  }
  auto on = [this](eng::ReactiveCommand<eng::Unit>& command, ELevelState outcome) {
    _lifetimeDisposables += command.Subscribe([this, outcome](const eng::Unit&) { Finish(outcome); });
  };
  on(_levelEvents->OnCaseFailed, ELevelState::CaseFail);
  on(_levelEvents->OnHostageDead, ELevelState::HostageDead);
  on(_levelEvents->OnAllyDead, ELevelState::AllyDead);
  on(_levelEvents->OnConstructionDestroy, ELevelState::ConstructionDestroy);
}

void LevelController::Finish(ELevelState outcome) {
  if (_outcomeTaken) return;
  // Set before the routine starts, so a condition raised in response to the new state cannot start
  // a second sequence.
  _outcomeTaken = true;
  eng::StartRoutine(this, EndSequence(outcome));
}

eng::Routine LevelController::EndSequence(ELevelState outcome) {
  _levelState->State.SetValue(outcome);
  _uiNavigator->ShowHide(EUiElem::Controls, false);
  _uiNavigator->ShowHide(EUiElem::AutoRotation, false);
  // A win keeps the zoom for 0.75 s, resets it and waits the other 0.75 s; a loss resets it at
  // once and waits the full 1.5 s. The screen comes 1.5 s after the outcome either way.
  if (outcome == ELevelState::Win) {
    co_await eng::WaitSeconds(kWinZoomResetDelay);
    ResetZoomSlider();
    co_await eng::WaitSeconds(kScreenDelay - kWinZoomResetDelay);
  } else {
    ResetZoomSlider();
    co_await eng::WaitSeconds(kScreenDelay);
  }
  _uiNavigator->SetState(GetUiState(outcome));
  // Repeated because zoom input may have arrived during the wait.
  ResetZoomSlider();
}

void LevelController::ResetZoomSlider() {
  if (_uiGameplayController) _uiGameplayController->ResetZoomSlider();
}

}  // namespace game
