/*
 * Turns shots and blasts on an enemy's body into events, and shots on the ground into dust.
 * DamageablesHelper puts a DamageablePart on the ragdoll's bodies and their attached colliders; a
 * part stores the details of a hit in its Last fields and then announces itself, so whoever
 * subscribed reads the details from the part. A part decides nothing about death, and its push
 * begins only when StartPush is called. Dust goes from the pool to the hit point through
 * DamageableGround, and GroundFx hands itself back when it has finished.
 */
#include "game/prototype/Damageables.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ik/Ragdoll.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/prototype/Configs.h"

namespace game::proto {

const char* ECharacterPartName(ECharacterPart part) { return part == ECharacterPart::Head ? "Head" : "Body"; }

void DamageablePart::Describe(eng::Fields& f) {
  f.Field("type", _type);
  f.Field("rigidbody", _rigidbody);
}

// Only the address of config is kept, so the record must outlive the part.
void DamageablePart::Setup(ECharacterPart type, eng::Rigidbody* body, const EnemiesConfig& config) {
  _type = type;
  _rigidbody = eng::Handle<eng::Rigidbody>(body);
  _enemiesConfig = &config;
}

// The Last fields are filled before the command runs, because subscribers receive only the part
// and read the hit from it. Without a config the force is hitDir unscaled.
void DamageablePart::TakeShootDamage(const eng::Vec3& hitPos, const eng::Vec3& hitDir) {
  LastHitPos = hitPos;
  LastHitDir = hitDir;
  LastHitForce = hitDir * (_enemiesConfig ? _enemiesConfig->HitPower : 1.f);
  ShootDamageReceived.Execute(this);
}

void DamageablePart::TakeExplosionDamage(const eng::Vec3& force) {
  const eng::Rigidbody* body = _rigidbody.Get();
  // The force is divided by the bone's mass, so 100 on a mass of 4 is stored as 25. A missing body
  // or a mass of 0 counts as 1, which avoids a division by zero.
  const float mass = body && body->GetMass() > 0.f ? body->GetMass() : 1.f;
  LastExplosionForce = force / mass;
  ExplosionDamageReceived.Execute(this);
}

// Sets the count instead of adding to it, so a second call during a push starts it over. Without a
// config there is no push.
void DamageablePart::StartPush() { _forceTicks = _enemiesConfig ? _enemiesConfig->HitForceFrames : 0; }

void DamageablePart::OnFixedStep() {
  if (_forceTicks <= 0) return;
  // The vertical part is dropped, so a shot from above does not press the bone down: (0.6, -0.8,
  // 0) pushes with (0.6, 0, 0). The count below goes down even if the body is gone, so the push
  // still ends.
  if (eng::Rigidbody* body = _rigidbody.Get()) body->AddForce({LastHitForce.x, 0.f, LastHitForce.z}, eng::ForceMode::Impulse);
  --_forceTicks;
}

eng::Vec3 DamageablePart::Position() const { return GetTransform()->GetPosition(); }
int DamageablePart::Layer() const { return GetGameObject()->GetLayer(); }
std::string DamageablePart::Name() const { return GetGameObject()->GetName(); }

void DamageablesHelper::Describe(eng::Fields& f) {
  f.Field("ragdoll", _ragdoll);
  f.Field("headBone", _headBone);
}

void DamageablesHelper::Inject(eng::Injector& in) { _enemiesConfig = in.Get<EnemiesConfig>(); }

// The list is filled on the first call that finds a ragdoll and a config, and later calls return
// the same one. If something is missing or the build fails it stays empty, and the next call tries
// again.
const std::vector<DamageablePart*>& DamageablesHelper::Parts() {
  eng::Ragdoll* ragdoll = _ragdoll.Get();
  if (!_parts.empty() || !ragdoll || !_enemiesConfig) return _parts;
  if (!ragdoll->IsBuilt() && !ragdoll->Build()) {
    eng::Log::Errorf("Prototype", "{}: the ragdoll could not be built, so nothing can hit it", GetGameObject()->GetName());
    return _parts;
  }
  auto add = [&](eng::GameObject* on, ECharacterPart type, eng::Rigidbody* body) {
    DamageablePart* part = on->GetComponent<DamageablePart>();
    // A part already on the object is reused and set up afresh, so an object does not get a second
    // one.
    if (!part) part = on->AddComponent<DamageablePart>();
    part->Setup(type, body, *_enemiesConfig);
    _targets.emplace_back(on->GetTransform());
    _parts.push_back(part);
  };
  for (size_t i = 0; i < ragdoll->PartCount(); ++i) {
    const eng::Ragdoll::Part& p = ragdoll->GetPart(i);
    eng::Rigidbody* body = p.Body.Get();
    if (!body) continue;
    const eng::Transform* bone = p.Bone.Get();
    // The bone's name must equal _headBone exactly; a body without a bone counts as Body.
    const ECharacterPart type = bone && bone->GetGameObject()->GetName() == _headBone ? ECharacterPart::Head : ECharacterPart::Body;
    add(body->GetGameObject(), type, body);
    // A collider on an object of its own gets its own part, tied to the bone's body so that a hit
    // there pushes the bone. One on the body's own object is skipped, as it would list the same
    // part twice and subscribers would hear each hit twice.
    for (const auto& attached : p.AttachedColliders)
      if (eng::Collider* c = attached.Get(); c && c->GetGameObject() != body->GetGameObject()) add(c->GetGameObject(), type, body);
  }
  return _parts;
}

// Clears _played left from an earlier use; otherwise OnUpdate could send the puff back before it
// plays.
void GroundFx::OnSpawned(GroundFxPool* pool) {
  _pool = pool;
  _played = false;
}

void GroundFx::PlayAt(const eng::Vec3& position) {
  GetTransform()->SetPosition(position);
  if (eng::ParticleSystem* fx = GetComponent<eng::ParticleSystem>()) {
    fx->Play();
    _played = true;
  }
}

void GroundFx::OnUpdate() {
  const eng::ParticleSystem* fx = GetComponent<eng::ParticleSystem>();
  // A puff that has not started is not playing either, so _played tells "not yet" from "finished".
  // Without a particle system there is nothing to wait for and it goes back at once.
  if (_pool && (!fx || (_played && !fx->IsPlaying()))) {
    GroundFxPool* pool = _pool;
    // Cleared before Despawn, so that a further update cannot return the same puff twice.
    _pool = nullptr;
    pool->Despawn(this);
  }
}

void DamageableGround::Inject(eng::Injector& in) { _fxPool = in.TryGet<GroundFxPool>(); }

// Without a pool, or when the pool gives nothing, the shot leaves no dust.
void DamageableGround::TakeShootDamage(const eng::Vec3& hitPos, const eng::Vec3&) {
  if (!_fxPool) return;
  if (GroundFx* fx = _fxPool->Spawn(_fxPool)) fx->PlayAt(hitPos);
}

eng::Vec3 DamageableGround::Position() const { return GetTransform()->GetPosition(); }
int DamageableGround::Layer() const { return GetGameObject()->GetLayer(); }
std::string DamageableGround::Name() const { return GetGameObject()->GetName(); }

std::string EmptyTarget::Name() const { return GetGameObject()->GetName(); }

eng::Rigidbody* DamageablePart::Rigidbody() const { return _rigidbody.Get(); }

}  // namespace game::proto
