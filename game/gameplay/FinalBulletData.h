// FinalBulletData: the hero's bullet that will make the level's last kill, and the hit it
// will make, handed to the bullet-following camera.
#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace game {

class Bullet;

struct FinalBulletData {
  Bullet* HeroBullet = nullptr;
  eng::RaycastHit Hit;
};

}  // namespace game
