// DecalSpawner: at most one decal per DecalSpawnDelay of game time in the whole level, and
// none with the Decals feature off; a full budget recycles the earliest-made decal.
#pragma once

#include "engine/di/Injector.h"
#include "game/gameplay/Decal.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/util/Timer.h"

namespace game {

struct FeatureFlags;

class DecalSpawner final : public IDecalSpawner {
 public:
  void Inject(eng::Injector& in);
  void SpawnWall(const eng::Vec3& position, const eng::Quat& rotation, eng::Transform* parent) override;
  void SpawnBlood(const eng::Vec3& position, const eng::Quat& rotation, eng::Transform* parent) override;

 private:
  void Spawn(const eng::Vec3& position, const eng::Quat& rotation, eng::Transform* parent, EDecal type);

  DecalPool* _pool = nullptr;
  const WeaponsConfig* _weapons = nullptr;
  const FeatureFlags* _flags = nullptr;
  Timer _spawnTimer;
};

}  // namespace game
