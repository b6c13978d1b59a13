#include "game/gameplay/EffectsSpawner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gameplay/ParticleFX.h"

namespace game {

void EffectsSpawner::Inject(eng::Injector& in) { _pools = in.GetAll<PooledParticleFxPool>(); }

eng::GameObject* EffectsSpawner::Spawn(const eng::Vec3& position, EEffect type) {
  for (PooledParticleFxPool* pool : _pools)
    if (pool->Type == type) return pool->Spawn(position)->GetGameObject();
  // Said once per kind: a level without a template shows nothing rather than failing.
  const int i = static_cast<int>(type);
  if (i >= 0 && i < 16 && !_missingLogged[i]) {
    _missingLogged[i] = true;
    eng::Log::Error("Effects", "no effect pool for " + std::string(EEffectName(type)));
  }
  return nullptr;
}

}  // namespace game
