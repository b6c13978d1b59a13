// HeroGunState: where the hero's gun pivot is being turned to, as Euler angles in degrees
// (x pitch, positive looks down; y yaw; z carried along). The drag handler writes it, the
// rotor smooths the pivot towards it. One per hero gun.
#pragma once

#include "engine/math/Math.h"

namespace game {

struct HeroGunState {
  eng::Vec3 RotationTarget{0.f};
};

}  // namespace game
