/*
 * Runs a pooled projectile from launch to return. BulletPool::Fire records each spawned object in
 * _out, OnSpawned resets and launches it, OnFixedStep tests the path covered since the step
 * before, and Return hands it back through the pool stored in its data. The _out list decides
 * whether an object may be despawned, so every return has to go through the pool.
 */
#include "game/prototype/Bullet.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/prototype/Layers.h"

namespace game::proto {

const char* EBulletName(EBullet kind) {
  switch (kind) {
    case EBullet::HeroDefault: return "HeroDefault";
    case EBullet::HeroZoom: return "HeroZoom";
    case EBullet::Enemy: return "Enemy";
  }
  return "None";
}

void Bullet::OnSpawned(BulletData data) {
  _data = std::move(data);
  // The hit flag and name are cleared here and not on despawn, so they can still be read after the
  // projectile has gone back.
  _isHit = false;
  _lastHitName.clear();
  _age = 0.f;
  _mask = Layers::ProjectileMask();
  GetGameObject()->SetName("bullet : " + std::to_string(_data.ID));
  eng::Transform* t = GetTransform();
  // The parent only lends its pose: the offset is applied in its space, then the projectile is
  // detached with its world pose kept, so later movement of the parent doesn't carry it along.
  if (_data.AlignParent) {
    t->SetParent(_data.AlignParent, false);
    t->SetLocalPose(eng::axis::Up * _data.StartOffsetY, eng::Quat(1, 0, 0, 0));
  }
  if (_data.AngleScatter != 0.f) {
    const eng::Vec3 r = eng::Random::OnUnitSphere();
    t->Rotate({_data.AngleScatter * r.x, _data.AngleScatter * r.y, 0.f});
  }
  t->SetParent(nullptr, true);
  // All three start equal, so the first segment begins at the launch point and not where the
  // pooled object last was.
  _startPos = _previousPos = _currentPos = t->GetPosition();
  if (eng::Rigidbody* body = GetComponent<eng::Rigidbody>()) {
    body->SetUseGravity(false);
    body->SetVelocity(t->Forward() * _data.Speed);
  }
  if (eng::TrailRenderer* trail = GetGameObject()->GetComponentInChildren<eng::TrailRenderer>()) {
    trail->Clear();
    trail->Emitting = true;
  }
}

void Bullet::OnDespawned() {
  if (eng::TrailRenderer* trail = GetGameObject()->GetComponentInChildren<eng::TrailRenderer>(true)) {
    trail->Emitting = false;
    trail->Clear();
  }
  if (eng::Rigidbody* body = GetComponent<eng::Rigidbody>()) body->SetVelocity(eng::Vec3(0.f));
  GetTransform()->SetPosition(eng::Vec3(0.f));
}

void Bullet::Return() {
  if (_data.ParentPool) _data.ParentPool->Return(this);
}

void Bullet::OnFixedStep() {
  if (_isHit) return;
  const eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
  _previousPos = _currentPos;
  _currentPos = body ? body->GetPosition() : GetTransform()->GetPosition();
  _age += eng::Time::FixedDeltaTime();
  const eng::Vec3 segment = _currentPos - _previousPos;
  const float length = glm::length(segment);
  // A projectile that hasn't moved has no direction, and dividing by its length would give invalid
  // numbers.
  if (length > 1e-6f) {
    std::array<eng::RaycastHit, 16> hits;
    const int n = eng::PhysicsWorld::Get().RaycastAll(_previousPos, segment / length, length, _mask, hits, eng::QueryTriggers::Collide).Count;
    for (int i = 0; i < n && !_isHit; ++i) {
      if (!hits[i].Transform || hits[i].Transform == GetTransform()) continue;
      // Only a receiver on the struck object itself, not on a parent of it.
      auto* receiver = hits[i].Transform->GetGameObject()->GetComponent<IDamageable>();
      // A skipped object doesn't stop the projectile; the loop goes on to the next hit.
      if (!receiver || (receiver->IsCharacterPart() && _data.IgnoreCharacterPartHit)) continue;
      if (_data.HitAction) _data.HitAction(*receiver, hits[i].Point, segment / length);
      _lastHitName = receiver->Name();
      _isHit = true;
    }
  }
  // Range is the straight distance from the start. With the defaults, speed 5 covers 120 in 24
  // seconds, so range ends the flight before the lifetime of 30.
  if (_isHit || glm::length(_currentPos - _startPos) > _data.MaxRange || _age > _data.Lifetime) Return();
}

Bullet* BulletPool::Fire(BulletData data) {
  // Overwrites the caller's value, since Bullet::Return does nothing without a pool.
  data.ParentPool = this;
  Bullet* bullet = Spawn(std::move(data));
  if (bullet) _out.emplace_back(bullet);
  return bullet;
}

void BulletPool::Return(Bullet* bullet) {
  const auto it = std::find_if(_out.begin(), _out.end(), [bullet](const eng::Handle<Bullet>& h) { return h.Get() == bullet; });
  if (it == _out.end()) return;  // already back
  _out.erase(it);
  Despawn(bullet);
}

void BulletPool::ReturnAll() {
  // The list is emptied before the first Despawn, so the loop walks a local copy that no change to
  // _out can disturb.
  const auto out = std::move(_out);
  _out.clear();
  for (const auto& h : out)
    if (Bullet* b = h.Get()) Despawn(b);
}

// Handles whose projectile no longer exists stay in the list but aren't counted.
size_t BulletPool::InFlight() const {
  return static_cast<size_t>(std::count_if(_out.begin(), _out.end(), [](const eng::Handle<Bullet>& h) { return h.Get() != nullptr; }));
}

}  // namespace game::proto
