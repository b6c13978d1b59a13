// Touchable: an invisible area that takes touches: a text graphic with no text, so it
// draws nothing but pointers hit it.
#pragma once

#include "engine/ui/Graphic.h"

namespace game {

class Touchable : public eng::Text {
 public:
  Touchable() { RaycastTarget = true; }
};

}  // namespace game
