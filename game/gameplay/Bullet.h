// Bullet: one pooled projectile in flight. Only what the level's events carry is here so
// far: the shooting code gives it its flight, its ray and its pools.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Layers.h"

namespace game {

class Bullet : public eng::Component {
 public:
  EBulletType Type = EBulletType::AntiEnemy;
  int Damage = 0;  // health points the bullet hands whatever it strikes
};

}  // namespace game
