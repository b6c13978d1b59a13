/*
 * Answers questions about a unit from the health, settings and level state that injection hands
 * over. Inject has to run before Health(), which dereferences the stored pointer.
 */
#include "game/units/UnitFacade.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/LevelState.h"
#include "game/units/BanditZones.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitSettings.h"

namespace game {

void UnitFacade::Inject(eng::Injector& in) {
  _unitHealth = in.Get<UnitHealth>();
  _unitSettings = in.Get<UnitSettings>();
  _levelState = in.Get<LevelState>();
}

void UnitFacade::Describe(eng::Fields& f) { f.Field("_dontCountMe", _dontCountMe); }

bool UnitFacade::IsActive() const { return GetGameObject() && GetGameObject()->IsActiveInHierarchy(); }

// Without settings the index is 0, the same as the default in UnitSettings.
int UnitFacade::MissionGoalIndex() const { return _unitSettings ? _unitSettings->MissionGoalIndex : 0; }

bool UnitFacade::IsFinalShotOnLevel(int damage) const {
  return IsFinalShot(_levelState, _unitHealth, this, damage);
}

}  // namespace game
