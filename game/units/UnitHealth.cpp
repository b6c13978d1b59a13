/*
 * Sets a unit's start health and turns the first drop of HpCur to 0 or below into a death. Damage
 * and Die() only write HpCur; the subscription made in Initialize does the rest, so Initialize
 * must run after the dependencies are set.
 */
#include "game/units/UnitHealth.h"

#include <string>

#include "engine/rx/Operators.h"
#include "game/config/LevelHealthConfig.h"
#include "game/core/IScenesManager.h"
#include "game/gameplay/LevelEvents.h"
#include "game/units/IUnitFacade.h"
#include "game/units/UnitSettings.h"
#include "game/util/Logger.h"

namespace game {

void UnitHealth::Inject(eng::Injector& in) {
  _levelEvents = in.Get<LevelEvents>();
  _unitSettings = in.Get<UnitSettings>();
  _unitConfig = in.Get<LevelHealthConfig>();
  _unitFacade = in.Get<IUnitFacade>();
  _scenesManager = in.TryGet<IScenesManager>();
}

void UnitHealth::Initialize() {
  int health = 0;
  if (_unitSettings && _unitSettings->OverrideHealth) {
    health = _unitSettings->Health;
  } else {
    // Without a scenes manager the unit uses the entry for level 0. With three entries, levels 0
    // to 2 are valid and level 3 takes the error branch.
    const int level = _scenesManager ? _scenesManager->GetLevelSceneIndex() : 0;
    if (_unitConfig && level >= 0 && static_cast<size_t>(level) < _unitConfig->EnemyHealth.size()) {
      health = _unitConfig->EnemyHealth[static_cast<size_t>(level)];
    } else {
      // An authoring fault; a unit with no health would die at once and could hand the
      // level a win nobody played for, so it keeps one point and the fault is reported.
      Logger::LogError(EModule::Default, "UnitHealth: no enemy health for level scene " + std::to_string(level));
      health = 1;
    }
  }
  HpMax.SetValue(health);
  HpCur.SetValue(health);
  // Subscribed after the health is set, because HpCur starts at 0 and that value would count as a
  // death. First lets the handler run once only.
  _lifetimeDisposables += (HpCur.AsStream() | eng::rx::First([](const int& hp) { return hp <= 0; })).Subscribe([this](const int&) {
    OnDeath();
  });
}

void UnitHealth::OnDeath() {
  IsDead.SetValue(true);
  if (_autoAffirm) Affirmed.SetValue(true);
  if (_levelEvents && _unitFacade && !_unitFacade->DontCountMe()) _levelEvents->OnEnemyDied.Execute(_unitFacade);
}

bool UnitHealth::TakeDamage(int damage) {
  if (IsDead.Value()) return false;
  // A killing hit runs OnDeath inside this call: 3 points minus 5 gives -2, death is announced,
  // and only then is OnDamageTaken raised.
  HpCur.SetValue(HpCur.Value() - damage);
  OnDamageTaken.Execute();
  return IsDead.Value();
}

}  // namespace game
