#include "game/gameplay/EnemyWavesController.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/LevelEvents.h"
#include "game/units/IBanditFacade.h"
#include "game/units/UnitHealth.h"

namespace game {

void EnemyWavesController::Inject(eng::Injector& in) {
  _gameEvents = in.Get<GameEvents>();
  _levelEvents = in.Get<LevelEvents>();
}

void EnemyWavesController::OnStart() {
  if (!_gameEvents) return;  // a scene opened without its level scope (a tool looking at it)
  // The menu is announced more than once when a level restarts straight into it; the
  // waves are released once per level all the same.
  _lifetimeDisposables += _gameEvents->LevelMenuLoaded.Subscribe([this](const eng::Unit&) {
    if (_started) return;
    _started = true;
    eng::StartRoutine(this, Waves());
  });
}

std::vector<IBanditFacade*> EnemyWavesController::WaveEnemies(size_t wave) const {
  std::vector<IBanditFacade*> out;
  for (const auto& h : _waves[wave].Enemies) {
    eng::Component* named = h.Get();
    if (!named) continue;
    // A scene names a soldier by his object, whose first component is his scope; his
    // facade is another component of the same object.
    auto* bandit = dynamic_cast<IBanditFacade*>(named);
    if (!bandit && named->GetGameObject()) bandit = named->GetGameObject()->GetComponent<IBanditFacade>();
    if (bandit) out.push_back(bandit);
  }
  return out;
}

bool EnemyWavesController::AnyAlive(size_t wave) const {
  for (IBanditFacade* bandit : WaveEnemies(wave))
    if (!bandit->Health().IsDead.Value()) return true;
  return false;
}

void EnemyWavesController::ReleaseWave(int number) {
  if (number < 0 || static_cast<size_t>(number) >= _waves.size()) return;
  for (IBanditFacade* bandit : WaveEnemies(static_cast<size_t>(number))) bandit->SetAggressive();
  if (number == 0) _levelEvents->FirstWaveSpawned.Execute();
}

eng::Routine EnemyWavesController::Waves() {
  for (size_t i = 0; i < _waves.size(); ++i) {
    co_await eng::WaitSeconds(_waves[i].Delay);
    ReleaseWave(static_cast<int>(i));
    if (AnyAlive(i)) co_await eng::WaitWhile([this, i] { return AnyAlive(i); });
  }
}

}  // namespace game
