// CasingPool: spent cartridge cases thrown from the rifle on automatic levels. They stay
// where they fall for the rest of the level.
#pragma once

#include "engine/di/ComponentPool.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class CasingPool final : public eng::ComponentPool<eng::Rigidbody> {};

}  // namespace game
