// IGcProposals: compares the rifle with what the current level expects and names the
// part whose next level closes the gaps most. Implemented by GcProposals.
#pragma once

#include <vector>

#include "game/config/EPart.h"
#include "game/config/EUpgrade.h"
#include "game/config/EWeapon.h"
#include "game/config/LevelsConfig.h"

namespace game {

class IGcProposals {
 public:
  virtual ~IGcProposals() = default;
  virtual EPart GetProposedPart(EWeapon weapon) const = 0;  // None: nothing to propose
  virtual int GetProposalsCount(EWeapon weapon) const = 0;
  virtual bool IsProposedUpgrade(EWeapon weapon, EUpgrade upgrade) const = 0;
  virtual int GetProposedValue(EUpgrade upgrade) const = 0;
  virtual std::vector<LevelRequirementsData> GetProposals(EWeapon weapon) const = 0;
  virtual bool HasProposals(EWeapon weapon) const = 0;
  virtual bool IsProposedOnLevel(EUpgrade upgrade) const = 0;
  virtual bool IsProposedPart(EWeapon weapon, EPart part) const = 0;
};

}  // namespace game
