// ParticleFX: an effect object's handle on its particle system (on the object or below).
// PooledParticleFx: one that goes back to its pool by itself when its particles stop; a
// pooled effect never loops, or it would never come back.
// PooledParticleFxPool: the copies of one effect template, spawned at a position; one pool
// class per effect kind (EffectPool<E>) so the level scope can hold them all side by side.
#pragma once

#include "engine/di/ComponentPool.h"
#include "engine/math/Math.h"
#include "game/config/ConfigEnums.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class ParticleFX : public eng::Component {
 public:
  eng::ParticleSystem* PS = nullptr;

  float Duration() const;
  void Play();
  void Stop();
  void PlayStop(bool play);

  void OnCreate() override;
};

class PooledParticleFxPool;

class PooledParticleFx final : public ParticleFX {
 public:
  PooledParticleFxPool* Pool() const { return _pool; }
  void OnSpawned(PooledParticleFxPool* pool);
  void OnCreate() override;

 private:
  PooledParticleFxPool* _pool = nullptr;
};

class PooledParticleFxPool : public eng::ComponentPool<PooledParticleFx, PooledParticleFxPool*> {
 public:
  EEffect Type = EEffect::None;
  // An instance at position, playing.
  PooledParticleFx* Spawn(const eng::Vec3& position);
};

template <EEffect E>
class EffectPool final : public PooledParticleFxPool {
 public:
  EffectPool() { Type = E; }
};

}  // namespace game
