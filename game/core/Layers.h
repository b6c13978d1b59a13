// Layers: the physics layer numbers the game uses and the masks built from them.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace eng {
class PhysicsWorld;
}

namespace game {

enum class EBulletType : int { AntiEnemy = 0, AntiHeroHit = 1, AntiHeroMiss = 2 };

struct Layers {
  static constexpr int Default = 0;
  static constexpr int Water = 4;
  static constexpr int NavMesh = 6;
  static constexpr int Hero = 7;
  static constexpr int Enemies = 8;
  static constexpr int Armor = 9;
  static constexpr int Weapon = 10;
  static constexpr int Explodable = 11;
  static constexpr int EnemiesDead = 12;
  static constexpr int BreakablePart = 13;
  static constexpr int BrokenPart = 14;
  static constexpr int Tank = 17;
  static constexpr int TankXray = 18;
  // Drawn by the thermal camera over the tinted world: agents' bodies and their blood.
  // Renderers only; nothing on it collides.
  static constexpr int Thermal = 20;

  // OR of 1 << layer over the list; an empty list gives 0.
  static int32_t Mask(std::initializer_list<int> layers);
  // What a bullet of the type can hit; an unknown type hits every layer.
  static int32_t BulletMask(EBulletType type);
  // Layers a bullet passes through without being used up.
  static int32_t BulletDontDestroyMask();
  static int32_t EnemyMask();

  // Which layers' bodies never touch: a fallen soldier's ragdoll (EnemiesDead) passes
  // through its own hit zones, armour and rifle, which ride on its bones, and through
  // the other dead.
  static void ApplyCollisionMatrix(eng::PhysicsWorld& world);
};

}  // namespace game
