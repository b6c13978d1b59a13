// Ray: an origin and a unit direction in world space (metres).
#pragma once

#include "engine/math/Math.h"

namespace eng {

struct Ray {
  Vec3 Origin{0.f};
  Vec3 Direction{0.f, 0.f, 1.f};
  Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace eng
