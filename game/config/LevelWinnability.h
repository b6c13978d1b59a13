// LevelWinnability: can a player who does what the game advises win every level? The
// campaign is replayed through the real economy services (rewards paid, the proposed part
// bought while the money lasts), which gives the rifle in hand on each level; then every
// level scene is loaded into an engine of its own, with its real physics and navigation,
// and each counted target must be within that rifle's reach (range plus the bullets'
// deviation, beyond which a hero bullet always misses), its head in sight of the firing
// position within the rig's angle limits, and its patrol and cover points on the mesh.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "game/config/EUpgrade.h"
#include "game/config/EWeapon.h"
#include "game/config/LevelsConfig.h"

namespace eng {
class ComponentRegistry;
class PrefabLibrary;
}  // namespace eng

namespace game {

struct RootConfig;

// One level of the replayed campaign, after the purchases made before it.
struct CampaignLevel {
  int LevelNumber = 0;
  EWeapon Weapon = EWeapon::None;  // in hand on this level (the level's M16, or the profile's)
  float Range = 0.f;               // of that rifle, with its parts as bought
  int Spent = 0;                   // on the purchases before this level
  int MoneyLeft = 0;               // after them
  std::vector<LevelRequirementsData> Unmet;  // what the level expects that the rifle still lacks
};

// A new profile plays the list's levels in order: before each, it buys the part the game
// proposes for as long as it can pay; each win pays the level's reward and
// headshotsPerLevel headshot bonuses. Needs the root's Weapons and Balance records.
std::vector<CampaignLevel> ReplayCampaign(const RootConfig& root, const LevelsConfig& levels, int headshotsPerLevel);

// The checks above for every level of both lists, with a player who scores no headshot (the
// poorest player who follows the advice). Errors name the scene file and the object. Each
// scene is opened in an engine made for it, so call this while no engine is running.
void CheckLevelsWinnable(const RootConfig& root, const std::string& content, const eng::ComponentRegistry& registry,
                         eng::PrefabLibrary& prefabs, std::vector<eng::ContentError>& errors);

}  // namespace game
