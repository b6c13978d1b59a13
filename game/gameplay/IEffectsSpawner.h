// IEffectsSpawner: pooled particle effects by kind, put at a world position and played.
// IDecalSpawner: bullet holes and blood splashes, oriented to look into the surface and
// parented to what they sit on. The level scope binds one of each.
#pragma once

#include "engine/math/Math.h"
#include "game/config/ConfigEnums.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class IEffectsSpawner {
 public:
  virtual ~IEffectsSpawner() = default;
  // The effect's object, playing (callers may reparent, orient or scale it); null when the
  // level has no template for the kind.
  virtual eng::GameObject* Spawn(const eng::Vec3& position, EEffect type) = 0;
};

class IDecalSpawner {
 public:
  virtual ~IDecalSpawner() = default;
  virtual void SpawnWall(const eng::Vec3& position, const eng::Quat& rotation, eng::Transform* parent) = 0;
  virtual void SpawnBlood(const eng::Vec3& position, const eng::Quat& rotation, eng::Transform* parent) = 0;
};

// Until the effect pools and decals are built: nothing is shown, and what was asked for
// is counted so a level can be checked for the effects it would play.
class CountingEffectsSpawner final : public IEffectsSpawner {
 public:
  eng::GameObject* Spawn(const eng::Vec3&, EEffect type) override {
    ++Spawned[static_cast<int>(type)];
    return nullptr;
  }
  int Spawned[16] = {};
};

class CountingDecalSpawner final : public IDecalSpawner {
 public:
  void SpawnWall(const eng::Vec3&, const eng::Quat&, eng::Transform*) override { ++Walls; }
  void SpawnBlood(const eng::Vec3&, const eng::Quat&, eng::Transform*) override { ++Bloods; }
  int Walls = 0;
  int Bloods = 0;
};

}  // namespace game
