// GcProposals: what the level the profile points at expects of a rifle, and which part
// to upgrade first. Holds no state: every answer is computed at the call.
#pragma once

#include "game/economy/IGcProposals.h"

namespace eng {
class Injector;
}

namespace game {

class IGcUpgrades;
class IScenesManager;

class GcProposals final : public IGcProposals {
 public:
  // Needs IGcUpgrades, IScenesManager, LevelsConfig.
  void Inject(eng::Injector& in);

  // The current level's requirements; null when the level list has no such entry.
  const std::vector<LevelRequirementsData>* LevelRequirements() const;

  EPart GetProposedPart(EWeapon weapon) const override;
  int GetProposalsCount(EWeapon weapon) const override;
  bool IsProposedUpgrade(EWeapon weapon, EUpgrade upgrade) const override;
  int GetProposedValue(EUpgrade upgrade) const override;
  std::vector<LevelRequirementsData> GetProposals(EWeapon weapon) const override;
  bool HasProposals(EWeapon weapon) const override;
  bool IsProposedOnLevel(EUpgrade upgrade) const override;
  bool IsProposedPart(EWeapon weapon, EPart part) const override;

 private:
  IGcUpgrades* _gcUpgrades = nullptr;
  IScenesManager* _scenesManager = nullptr;
  const LevelsConfig* _levelsConfig = nullptr;
};

}  // namespace game
