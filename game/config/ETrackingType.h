// Which final kill the bullet camera is following: an ordinary one, or a pilot's (the
// bullet then wears the tank-shell model). Stored as its number.
#pragma once

namespace game {

enum class ETrackingType : int { None = 0, Final = 1, Tank = 2 };

}  // namespace game
