// OnGround: where a soldier should stand for a point: straight below it on the ground,
// or the point itself when there is no ground under it.
#pragma once

#include "engine/math/Math.h"

namespace game {

eng::Vec3 OnGround(const eng::Vec3& point);

}  // namespace game
