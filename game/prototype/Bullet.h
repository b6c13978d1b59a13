// Bullet: the prototype's visible projectile. Spawned from one of three pools of 50 (one
// per EBullet), it flies straight (no gravity) from its align parent and, every physics
// step, casts the segment it covered; the first damage receiver met on the object struck
// gets the hit and the projectile goes back to its pool. One that meets nothing goes back
// after its range or lifetime, and every one goes back when its level unloads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/ComponentPool.h"
#include "engine/math/Math.h"
#include "game/prototype/CharacterTypes.h"

namespace eng {
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace eng

namespace game::proto {

enum class EBullet : int { HeroDefault = 1, HeroZoom = 2, Enemy = 3 };
const char* EBulletName(EBullet kind);

class BulletPool;

struct BulletData {
  int ID = 0;
  float Speed = 5.f;
  eng::Transform* AlignParent = nullptr;
  float StartOffsetY = 0.f;
  float AngleScatter = 0.f;
  bool IgnoreCharacterPartHit = false;
  BulletPool* ParentPool = nullptr;
  std::function<void(IDamageable&, const eng::Vec3& point, const eng::Vec3& direction)> HitAction;
  float MaxRange = 120.f;
  float Lifetime = 30.f;
};

class Bullet final : public eng::Component {
 public:
  Bullet() = default;
  Bullet(const Bullet& o) : eng::Component(o) {}

  void OnSpawned(BulletData data);
  void OnDespawned();
  void OnFixedStep() override;

  const std::string& LastHitName() const { return _lastHitName; }
  bool IsHit() const { return _isHit; }
  const BulletData& Data() const { return _data; }

 private:
  void Return();

  BulletData _data;
  std::string _lastHitName;
  eng::Vec3 _currentPos{0.f};
  eng::Vec3 _previousPos{0.f};
  eng::Vec3 _startPos{0.f};
  float _age = 0.f;
  uint32_t _mask = 0;
  bool _isHit = false;
};

// A pool of projectiles that knows which of its objects are out, so all can come back.
class BulletPool : public eng::ComponentPool<Bullet, BulletData> {
 public:
  Bullet* Fire(BulletData data);
  void Return(Bullet* bullet);
  void ReturnAll();
  size_t InFlight() const;

 private:
  std::vector<eng::Handle<Bullet>> _out;
};

class HeroDefaultBulletPool final : public BulletPool {};
class HeroZoomBulletPool final : public BulletPool {};
class EnemyBulletPool final : public BulletPool {};

}  // namespace game::proto
