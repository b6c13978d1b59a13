/*
 * Numbers the enemy deaths as they are reported and compares each with the one before to find
 * quick pairs.
 */
#include "game/gameplay/DoubleKillController.h"

#include "engine/core/Time.h"
#include "game/config/GameplayConfig.h"
#include "game/gameplay/LevelEvents.h"
#include "game/units/AgentState.h"
#include "game/units/IAgentFacade.h"

namespace game {

void DoubleKillController::Inject(eng::Injector& in) {
  _levelEvents = in.Get<LevelEvents>();
  _gameplayConfig = in.Get<GameplayConfig>();
}

void DoubleKillController::Initialize() {
  _lifetimeDisposables += _levelEvents->OnEnemyDied.Subscribe([this](IUnitFacade* const& unit) {
    const int ordinal = ++_deaths;
    const double now = eng::Time::TimeSinceStart();
    // The first death has no predecessor; without the ordinal test it would be measured from clock
    // 0 and could pass as quick.
    const bool quick = ordinal > 1 && now - _lastDeath < _gameplayConfig->DoubleKillInterval;
    _lastDeath = now;
    if (!quick) return;
    _olderQuick = _newerQuick;
    _newerQuick = ordinal;
    // Adjacent ordinals mean the streak goes on. If deaths 2 and 3 are both quick, 2 - 0 is told
    // and 3 - 2 is not; after a slow death 4, a quick 5 gives 5 - 3 = 2 and is told again.
    if (_newerQuick - _olderQuick <= 1) return;  // the streak was told already
    if (auto* agent = dynamic_cast<IAgentFacade*>(unit)) agent->State().OnDoubleKill.Execute();
  });
}

}  // namespace game
