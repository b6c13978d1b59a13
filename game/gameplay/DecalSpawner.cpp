/*
 * Limits how often decals appear and makes room for them in the pool. Wall and blood marks go
 * through the same Spawn and share one timer, so either kind can hold back the other.
 */
#include "game/gameplay/DecalSpawner.h"

#include "game/config/FeatureFlags.h"
#include "game/config/WeaponsConfig.h"

namespace game {

void DecalSpawner::Inject(eng::Injector& in) {
  _pool = in.TryGet<DecalPool>();
  _weapons = in.Get<WeaponsConfig>();
  _flags = in.TryGet<FeatureFlags>();
}

void DecalSpawner::SpawnWall(const eng::Vec3& position, const eng::Quat& rotation, eng::Transform* parent) {
  Spawn(position, rotation, parent, EDecal::Wall);
}

void DecalSpawner::SpawnBlood(const eng::Vec3& position, const eng::Quat& rotation, eng::Transform* parent) {
  Spawn(position, rotation, parent, EDecal::Blood);
}

void DecalSpawner::Spawn(const eng::Vec3& position, const eng::Quat& rotation, eng::Transform* parent, EDecal type) {
  if (!_pool || !_spawnTimer.IsReady() || (_flags && !_flags->Decals)) return;
  // Only a call that passes the checks restarts the delay, so refused calls do not push the next
  // decal further away.
  _spawnTimer.Set(_weapons->DecalSpawnDelay);
  // Freeing a decal first lets the Spawn below reuse it. The choice goes by creation order, not by
  // how long a decal has been out.
  if (_pool->NumInactive() == 0)
    if (Decal* first = _pool->FirstActive()) _pool->Despawn(first);
  _pool->Spawn(position, rotation, parent, type);
}

}  // namespace game
