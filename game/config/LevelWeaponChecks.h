// Content checks of the level lists and the weapon table: the rules the level-loading and
// upgrade code relies on instead of guarding every lookup. The records' Check calls them.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace game {

struct BalanceConfig;
struct LevelsConfig;
struct WeaponsConfig;

// One level list (file names the list in the messages). weapons and balance may be null;
// with them, every requirement must be reachable by the starting rifle fully upgraded.
void CheckLevelsRecord(const LevelsConfig& levels, const std::string& file, const WeaponsConfig* weapons,
                       const BalanceConfig* balance, std::vector<eng::ContentError>& errors);
void CheckWeaponsRecord(const WeaponsConfig& weapons, const std::string& file, std::vector<eng::ContentError>& errors);

}  // namespace game
