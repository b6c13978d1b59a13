// Small services of the prototype's scopes: the developer keys, the reload stand-in,
// the projectiles' return at level unload, and a damage receiver for level props.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/prototype/Bullet.h"

namespace game::proto {

class GameState;
class IGcLevel;
class IHeroFacade;
class IInputManager;
class IMouseAndKeyboardControl;
class IScenesManager;
struct HeroConfig;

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

// Stand-in for the reload scenario of the scripted levels: R starts a reload of
// ReloadDuration seconds in aim mode, with the hero's reload animation.
class ReloadScenario final : public eng::Component, public eng::IInjectable {
 public:
  // Needs IMouseAndKeyboardControl, GameState, HeroConfig, IHeroFacade.
  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void StartReload();

 private:
  IMouseAndKeyboardControl* _control = nullptr;
  GameState* _gameState = nullptr;
  const HeroConfig* _heroConfig = nullptr;
  IHeroFacade* _heroFacade = nullptr;
  eng::Tween _timer;
};

// A level prop that takes projectile hits (crates, targets): it counts them and, with a
// body, is pushed along the shot.
class ShootTarget final : public eng::Component, public IShootDamageReceiver {
 public:
  ShootTarget() = default;
  ShootTarget(const ShootTarget& o) : eng::Component(o), Push(o.Push) {}
  void Describe(eng::Fields& f) override;
  void TakeShootDamage(const eng::Vec3& point, const eng::Vec3& direction) override;
  std::string ReceiverName() const override { return GetGameObject() ? GetGameObject()->GetName() : std::string(); }
  int Hits() const { return _hits; }

  float Push = 2.f;  // metres per second given to a body along the shot

 private:
  int _hits = 0;
};

}  // namespace game::proto
