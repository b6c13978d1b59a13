// IUnitFacade: what the level knows of a unit that may count as one of its targets.
#pragma once

#include "game/units/IDamagable.h"

namespace game {

class UnitHealth;

class IUnitFacade : public virtual IDamagable {
 public:
  virtual bool IsActive() const = 0;
  virtual int MissionGoalIndex() const = 0;
  // Units marked so are never counted as the level's targets and their deaths go unreported.
  virtual bool DontCountMe() const = 0;
  virtual UnitHealth& Health() const = 0;
};

}  // namespace game
