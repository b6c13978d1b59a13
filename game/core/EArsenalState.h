// Sub-states of the arsenal screen (the game modes of the map live with the records that
// key on them, in game/config/ConfigEnums.h).
#pragma once

#include "game/config/ConfigEnums.h"

namespace game {

enum class EArsenalState : int { None = 0, Buy = 1, GoUpgrade = 2, Upgrade = 3, Start = 4 };

}  // namespace game
