/*
 * Compares a weapon's current stats with the requirements of the current level. IsProposedUpgrade
 * is the shared test for an unmet requirement; the count, the list and the choice of part all
 * build on it. Results follow the level and the upgrades at the moment of the call.
 */
#include "game/economy/GcProposals.h"

#include <cmath>

#include "engine/di/Injector.h"
#include "game/core/IScenesManager.h"
#include "game/economy/IGcUpgrades.h"

namespace game {

void GcProposals::Inject(eng::Injector& in) {
  _gcUpgrades = in.Get<IGcUpgrades>();
  _scenesManager = in.Get<IScenesManager>();
  _levelsConfig = in.Get<LevelsConfig>();
}

// The pointer refers into the level config and is not a copy, so it must not outlive that entry.
const std::vector<LevelRequirementsData>* GcProposals::LevelRequirements() const {
  const LevelData* level = _levelsConfig->LevelAt(_scenesManager->GetLevelSceneIndex());
  return level ? &level->Requirements : nullptr;
}

// Each part is weighed by how far its next step moves the stats that still fall short; stats
// already met add nothing.
EPart GcProposals::GetProposedPart(EWeapon weapon) const {
  const auto* requirements = LevelRequirements();
  if (!requirements || requirements->empty()) return EPart::None;
  EPart best = EPart::None;
  int bestWeight = 0;
  for (const EPart part : kAllParts) {
    int weight = 0;
    for (const LevelRequirementsData& r : *requirements) {
      if (!IsProposedUpgrade(weapon, r.Upgrade)) continue;
      // Truncated per stat: a step of less than one unit does not count as closing a gap.
      weight += static_cast<int>(std::fabs(_gcUpgrades->GetNextValue(weapon, part, r.Upgrade) - _gcUpgrades->GetCurValue(weapon, r.Upgrade)));
    }
    // Strictly greater, so a tie keeps the part that comes first in kAllParts, and None remains
    // when no part weighs at least 1.
    if (weight > bestWeight) {
      best = part;
      bestWeight = weight;
    }
  }
  return best;
}

int GcProposals::GetProposalsCount(EWeapon weapon) const {
  const auto* requirements = LevelRequirements();
  if (!requirements) return 0;
  int count = 0;
  for (const LevelRequirementsData& r : *requirements)
    if (IsProposedUpgrade(weapon, r.Upgrade)) ++count;
  return count;
}

bool GcProposals::IsProposedUpgrade(EWeapon weapon, EUpgrade upgrade) const {
  if (!IsProposedOnLevel(upgrade)) return false;
  const float current = _gcUpgrades->GetCurValue(weapon, upgrade);
  const auto expected = static_cast<float>(GetProposedValue(upgrade));
  // Meeting the value exactly closes the gap in both directions.
  return _gcUpgrades->IsInverse(upgrade) ? current > expected : current < expected;
}

// The first entry for the stat wins. 0 also stands for no requirement, so ask IsProposedOnLevel to
// tell the two apart.
int GcProposals::GetProposedValue(EUpgrade upgrade) const {
  if (const auto* requirements = LevelRequirements())
    for (const LevelRequirementsData& r : *requirements)
      if (r.Upgrade == upgrade) return r.Value;
  return 0;
}

std::vector<LevelRequirementsData> GcProposals::GetProposals(EWeapon weapon) const {
  std::vector<LevelRequirementsData> out;
  if (const auto* requirements = LevelRequirements())
    for (const LevelRequirementsData& r : *requirements)
      if (IsProposedUpgrade(weapon, r.Upgrade)) out.push_back(r);
  return out;
}

bool GcProposals::HasProposals(EWeapon weapon) const { return GetProposalsCount(weapon) > 0; }

bool GcProposals::IsProposedOnLevel(EUpgrade upgrade) const {
  if (const auto* requirements = LevelRequirements())
    for (const LevelRequirementsData& r : *requirements)
      if (r.Upgrade == upgrade) return true;
  return false;
}

// True for EPart::None when there is no part to propose.
bool GcProposals::IsProposedPart(EWeapon weapon, EPart part) const { return part == GetProposedPart(weapon); }

}  // namespace game
