/*
 * Builds layer bit masks and switches off the collision pairs the prototype does not want.
 */
#include "game/prototype/Layers.h"

#include "engine/physics/PhysicsWorld.h"

namespace game::proto {

// Mask({10, 13}) gives 0x2400; numbers outside 0 to 31 are skipped, since shifting by them is
// undefined.
uint32_t Layers::Mask(std::initializer_list<int> layers) {
  uint32_t m = 0;
  for (const int l : layers)
    if (l >= 0 && l < 32) m |= 1u << l;
  return m;
}

void Layers::ApplyCollisionMatrix(eng::PhysicsWorld& world) {
  for (int other = 0; other < 32; ++other) {
    world.IgnoreLayerCollision(Weapon, other, true);
    world.IgnoreLayerCollision(NoVisible, other, true);
  }
  for (const int body : {Enemies, Ragdoll, DroppedWeapon}) world.IgnoreLayerCollision(DroppedWeapon, body, true);
}

}  // namespace game::proto
