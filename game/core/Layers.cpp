/*
 * Folds lists of layer numbers into 32-bit masks, one bit per layer, and turns off contact between
 * dead bodies and the enemy and weapon layers.
 */
#include "game/core/Layers.h"

#include "engine/physics/PhysicsWorld.h"

namespace game {

int32_t Layers::Mask(std::initializer_list<int> layers) {
  uint32_t m = 0;
  // Numbers outside 0 to 31 are skipped, since shifting by them is undefined; the unsigned
  // accumulator keeps layer 31 a valid shift. Mask({0, 6}) gives 1 + 64 = 65.
  for (int l : layers)
    if (l >= 0 && l < 32) m |= 1u << l;
  return static_cast<int32_t>(m);
}

int32_t Layers::BulletMask(EBulletType type) {
  switch (type) {
    case EBulletType::AntiEnemy: return Mask({Default, NavMesh, Enemies, Armor, BreakablePart, Tank, TankXray, Explodable});
    case EBulletType::AntiHeroHit: return Mask({Default, NavMesh, Hero});
    case EBulletType::AntiHeroMiss: return Mask({Default, NavMesh});
  }
  return 2147483647;
}

int32_t Layers::BulletDontDestroyMask() { return Mask({BreakablePart, TankXray}); }
int32_t Layers::EnemyMask() { return Mask({Enemies, EnemiesDead, Armor}); }

void Layers::ApplyCollisionMatrix(eng::PhysicsWorld& world) {
  for (const int zone : {Enemies, EnemiesDead, Armor, Weapon}) world.IgnoreLayerCollision(EnemiesDead, zone, true);
}

}  // namespace game
