// IUnitFacade: what the level knows of a unit it may count as a target. The units'
// health and damage contract join it with the units themselves.
#pragma once

namespace game {

class IUnitFacade {
 public:
  virtual ~IUnitFacade() = default;
  virtual bool IsActive() const = 0;
  virtual int MissionGoalIndex() const = 0;
  // Units marked so are never counted as the level's targets.
  virtual bool DontCountMe() const = 0;
};

}  // namespace game
