// Small services of the prototype's scopes: the developer keys and the projectiles'
// return at level unload.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Roles.h"
#include "game/prototype/Bullet.h"

namespace game::proto {

class IGcLevel;
class IInputManager;
class IScenesManager;

// Page Up steps one level on, Page Down one back, both cycling; on the "Dev Cheats" map,
// which this enables.
class DevCheats final : public eng::IInitializable, public eng::IDisposable {
 public:
  DevCheats(IInputManager& input, IGcLevel& level) : _input(input), _level(level) {}
  void Initialize() override;
  void Dispose() override { _disposables.Dispose(); }

 private:
  IInputManager& _input;
  IGcLevel& _level;
  eng::CompositeDisposable _disposables;
};

// Every projectile comes back to its pool when its level unloads.
class ProjectileReturn final : public eng::IInitializable, public eng::IDisposable {
 public:
  ProjectileReturn(IScenesManager& scenes, HeroDefaultBulletPool& heroDefault, HeroZoomBulletPool& heroZoom, EnemyBulletPool& enemy)
      : _scenes(scenes), _pools{&heroDefault, &heroZoom, &enemy} {}
  void Initialize() override;
  void Dispose() override { _disposables.Dispose(); }

 private:
  IScenesManager& _scenes;
  BulletPool* _pools[3];
  eng::CompositeDisposable _disposables;
};

}  // namespace game::proto
