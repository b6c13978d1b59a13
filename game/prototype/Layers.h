// Layers: the prototype's physics and render layer numbers (they differ from the sniper
// game's) and its collision matrix, set when the prototype starts.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace eng {
class PhysicsWorld;
}

namespace game::proto {

struct Layers {
  static constexpr int Default = 0;
  static constexpr int NavMesh = 6;
  static constexpr int Enemies = 10;
  static constexpr int Explosive = 11;
  static constexpr int Ragdoll = 13;
  static constexpr int Weapon = 17;
  static constexpr int DroppedWeapon = 18;
  static constexpr int NoVisible = 19;

  static uint32_t Mask(std::initializer_list<int> layers);
  // What a projectile casts against.
  static uint32_t ProjectileMask() { return Mask({Enemies, Explosive, Ragdoll, NavMesh}); }
  // Held weapons push nothing; dropped ones only land on the level; hidden meshes touch nothing.
  static void ApplyCollisionMatrix(eng::PhysicsWorld& world);
};

}  // namespace game::proto
