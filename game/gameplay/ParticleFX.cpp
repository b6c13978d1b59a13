/*
 * Finds an effect's particle system, plays or stops it, and returns pooled effects to their pool
 * when the particles end. Without a system, Duration is 0 and Play and Stop do nothing.
 */
#include "game/gameplay/ParticleFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void ParticleFX::OnCreate() {
  PS = GetGameObject()->GetComponent<eng::ParticleSystem>();
  if (!PS) PS = GetGameObject()->GetComponentInChildren<eng::ParticleSystem>(true);
}

float ParticleFX::Duration() const { return PS ? PS->Duration : 0.f; }

void ParticleFX::Play() {
  if (PS) PS->Play();
}

void ParticleFX::Stop() {
  if (PS) PS->Stop();
}

void ParticleFX::PlayStop(bool play) {
  if (play) Play();
  else Stop();
}

void PooledParticleFx::OnCreate() {
  ParticleFX::OnCreate();
  if (!PS) return;
  PS->Looping = false;
  PS->StopAction = eng::ParticleStopAction::None;  // the pool, not the system, puts it away
  PS->Stopped = [this](eng::ParticleSystem&) {
    // The pool is null until OnSpawned, so an effect used outside a pool stays where it is.
    if (_pool) _pool->Despawn(this);
  };
}

void PooledParticleFx::OnSpawned(PooledParticleFxPool* pool) { _pool = pool; }

PooledParticleFx* PooledParticleFxPool::Spawn(const eng::Vec3& position) {
  PooledParticleFx* fx = ComponentPool::Spawn(this);
  // Placed before Play, so no particle starts at the previous use's position.
  fx->GetTransform()->SetPosition(position);
  fx->Play();
  return fx;
}

}  // namespace game
