// GameSprites: the game's own pictures, painted in code on first request: the scope
// overlays, crosshairs, goal portraits, mission pictures, mode and unlock icons, the
// terrain of the mission map. Installed as the sprite library's fallback, so content names
// them like any other sprite.
#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace game {

struct GameSprites {
  // Makes the picture of that name, or null when the name is not one of ours.
  static eng::SpritePtr Make(const std::string& name);
  // Whether a name resolves, to a built-in icon or to one of ours (the content check).
  static bool Resolves(const std::string& name);
  static void Install();
};

}  // namespace game
