// EffectsSpawner: the level's effects by kind, from the pool of that kind's template.
#pragma once

#include <vector>

#include "engine/di/Injector.h"
#include "game/gameplay/IEffectsSpawner.h"

namespace game {

class PooledParticleFxPool;

class EffectsSpawner final : public IEffectsSpawner {
 public:
  void Inject(eng::Injector& in);
  eng::GameObject* Spawn(const eng::Vec3& position, EEffect type) override;

 private:
  std::vector<PooledParticleFxPool*> _pools;
  bool _missingLogged[16] = {};
};

}  // namespace game
