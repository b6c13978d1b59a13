// UnitFacade: the shootable root of a unit, what bullets and the level talk to. Concrete
// units supply their own damage rule.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "game/units/IUnitFacade.h"

namespace game {

class LevelState;
class UnitSettings;

class UnitFacade : public eng::Component, public eng::IInjectable, public virtual IUnitFacade, public IFinalShotCheckable {
 public:
  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;

  bool IsActive() const override;
  int MissionGoalIndex() const override;
  bool DontCountMe() const override { return _dontCountMe; }
  UnitHealth& Health() const override { return *_unitHealth; }
  // Only while this is the level's last living target; never for a unit the level does not
  // count, whose death would not end it.
  bool IsFinalShotOnLevel(int damage) const override;

  void SetDontCountMe(bool dontCountMe) { _dontCountMe = dontCountMe; }

 protected:
  bool _dontCountMe = false;
  UnitHealth* _unitHealth = nullptr;
  UnitSettings* _unitSettings = nullptr;
  LevelState* _levelState = nullptr;
};

}  // namespace game
