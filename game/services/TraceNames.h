// The names the trace writes for the game's enums: stable words for tools, not numbers.
#pragma once

#include "game/config/ConfigEnums.h"
#include "game/config/EPart.h"
#include "game/config/EWeapon.h"
#include "game/ui/EUiState.h"
#include "game/units/EEnemyType.h"

namespace game {

const char* UiStateName(EUiState s);
const char* LevelStateName(ELevelState s);
const char* EnemyTypeName(EEnemyType t);
const char* WeaponName(EWeapon w);
const char* PartName(EPart p);

}  // namespace game
