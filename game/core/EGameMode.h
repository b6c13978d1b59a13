// Game modes of the mission map: the campaign and the special missions.
#pragma once

namespace game {

enum class EGameMode : int { None = 0, Main = 1, Wanted = 2, Assault = 3, Standoff = 4, SpecialOperations = 5 };

// Sub-states of the arsenal screen.
enum class EArsenalState : int { None = 0, Buy = 1, GoUpgrade = 2, Upgrade = 3, Start = 4 };

}  // namespace game
