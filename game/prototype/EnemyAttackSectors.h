// The attack indicators: one sector per enemy around the screen centre, shown while that
// enemy aims at the hero and turned toward where it stands on screen. The views live in
// the main scene; each level takes them from a pool of its own and gives them back (hidden)
// when it ends. The UI draws no rotated pictures, so a view's picture sits on a circle
// round the centre at its angle.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace game::proto {

class IAimTarget;
class IAimingEnemiesProvider;
class ICameraController;

class IEnemyAttackSectorView {
 public:
  virtual ~IEnemyAttackSectorView() = default;
  virtual IAimTarget* Target() const = 0;
  virtual void SetTarget(IAimTarget* target) = 0;
  virtual bool IsActive() const = 0;
  virtual std::string Name() const = 0;
  virtual void UpdateDirection(const eng::Vec2& direction) = 0;
  virtual void Show(bool force) = 0;
  virtual void Hide(bool force) = 0;
};

class EnemyAttackSectorView final : public eng::Component, public IEnemyAttackSectorView {
 public:
  EnemyAttackSectorView() = default;
  EnemyAttackSectorView(const EnemyAttackSectorView& o)
      : eng::Component(o), _cg(o._cg), _fadeDuration(o._fadeDuration), _picTransform(o._picTransform), _radius(o._radius) {}
  void Describe(eng::Fields& f) override;
  void OnCreate() override;

  IAimTarget* Target() const override { return _target; }
  void SetTarget(IAimTarget* target) override { _target = target; }
  bool IsActive() const override;
  std::string Name() const override;
  void UpdateDirection(const eng::Vec2& direction) override;
  void Show(bool force) override;
  void Hide(bool force) override;

  // Degrees about the screen's z axis from up (counter-clockwise positive).
  float PictureAngle() const { return _angle; }
  float Alpha() const;

 private:
  void Fade(float to, float duration, bool deactivate);

  eng::Handle<eng::CanvasGroup> _cg;
  float _fadeDuration = 0.2f;
  eng::Handle<eng::RectTransform> _picTransform;
  float _radius = 90.f;  // canvas units from the screen centre to the picture
  eng::Tween _tween;
  IAimTarget* _target = nullptr;
  float _angle = 0.f;
};

class IEnemyAttackSectorsPool {
 public:
  virtual ~IEnemyAttackSectorsPool() = default;
  // Throws std::logic_error "Pool is empty. All are spawned already." with none free.
  virtual IEnemyAttackSectorView* Spawn() = 0;
  // Throws std::logic_error "Pool is not contains item" for a view not spawned.
  virtual void Despawn(IEnemyAttackSectorView* view) = 0;
};

class EnemyAttackSectorsPool final : public IEnemyAttackSectorsPool, public eng::IInitializable {
 public:
  explicit EnemyAttackSectorsPool(std::vector<IEnemyAttackSectorView*> views) : _views(std::move(views)) {}
  void Initialize() override;
  IEnemyAttackSectorView* Spawn() override;
  void Despawn(IEnemyAttackSectorView* view) override;
  int PoolCount() const { return _poolCount; }
  size_t FreeCount() const { return _freeViews.size(); }

 private:
  std::vector<IEnemyAttackSectorView*> _views;
  std::vector<IEnemyAttackSectorView*> _spawnedViews;
  std::vector<IEnemyAttackSectorView*> _freeViews;
  int _poolCount = 0;
};

class EnemyAttackSectorsController final : public eng::Component, public eng::IInjectable {
 public:
  // Needs IEnemyAttackSectorsPool, every IAimTarget of the level, ICameraController,
  // IAimingEnemiesProvider.
  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  const std::vector<IEnemyAttackSectorView*>& Sectors() const { return _sectors; }

 private:
  void Refresh();

  IEnemyAttackSectorsPool* _pool = nullptr;
  std::vector<IAimTarget*> _allTargets;
  ICameraController* _cameraController = nullptr;
  IAimingEnemiesProvider* _aimingEnemiesProvider = nullptr;
  std::vector<IEnemyAttackSectorView*> _sectors;
  std::vector<eng::Handle<eng::Component>> _alive;  // one per sector
};

}  // namespace game::proto
