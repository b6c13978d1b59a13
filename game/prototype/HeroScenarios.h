// The scripted steps that act on the hero and the view: a pause, a change of camera view,
// turning the hero toward a target, the reload (also started from the reload key through
// ReloadScenarioHolder), and aiming at and setting off an explosive.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/tween/Tween.h"
#include "game/prototype/CommonScenario.h"
#include "game/prototype/GameState.h"

namespace eng {
class GameObject;
}

namespace game::proto {

class Enemy;
class ExplosiveObject;
class IAimControl;
class IAimTarget;
class IHeroFacade;
class IMouseAndKeyboardControl;
class ReloadView;
struct HeroConfig;

const char* EViewName(EView view);

class DelayScenario final : public CommonScenario {
 public:
  eng::Routine GetRoutine() override;
  std::string Label() const override;
};

class ChangeViewScenario final : public CommonScenario, public eng::IInjectable {
 public:
  void Describe(eng::Fields& f) override;
  // Needs GameState.
  void Inject(eng::Injector& in) override { _gameState = in.Get<GameState>(); }
  eng::Routine GetRoutine() override;
  std::string Label() const override;

 private:
  EView _targetView = EView::World1;
  GameState* _gameState = nullptr;
};

class HeroLookAtTargetScenario final : public CommonScenario, public eng::IInjectable {
 public:
  void Describe(eng::Fields& f) override;
  // Needs IHeroFacade, IAimControl.
  void Inject(eng::Injector& in) override;
  eng::Routine GetRoutine() override;
  std::string Label() const override;
  IAimTarget* Target() const;

 private:
  eng::Handle<eng::GameObject> _lookAtTarget;  // the object holding the IAimTarget
  float _duration = 0.5f;
  IHeroFacade* _heroFacade = nullptr;
  IAimControl* _aimControl = nullptr;
};

class HeroReloadScenario final : public CommonScenario, public eng::IInjectable {
 public:
  void Describe(eng::Fields& f) override;
  // Needs GameState, IHeroFacade, HeroConfig; the ReloadView when bound.
  void Inject(eng::Injector& in) override;
  void OnCreate() override { _isReloading = false; }
  eng::Routine GetRoutine() override;
  std::string Label() const override;
  bool IsReloading() const { return _isReloading; }

 private:
  GameState* _gameState = nullptr;
  IHeroFacade* _heroFacade = nullptr;
  const HeroConfig* _heroConfig = nullptr;
  ReloadView* _reloadView = nullptr;
  bool _isReloading = false;
  eng::Tween _tween;
};

// Starts a reload on every reload command that arrives while none runs.
class ReloadScenarioHolder final : public eng::Component, public eng::IInjectable {
 public:
  void Describe(eng::Fields& f) override;
  // Needs IMouseAndKeyboardControl, GameState.
  void Inject(eng::Injector& in) override;
  void OnStart() override;

 private:
  eng::Handle<HeroReloadScenario> _scenario;
  IMouseAndKeyboardControl* _control = nullptr;
  GameState* _gameState = nullptr;
};

class AimAndExploseScenario final : public CommonScenario, public eng::IInjectable {
 public:
  void Describe(eng::Fields& f) override;
  // Needs IHeroFacade, IAimControl.
  void Inject(eng::Injector& in) override;
  eng::Routine GetRoutine() override;
  std::string Label() const override;
  ExplosiveObject* Explosive() const { return _explosiveObject.Get(); }

 private:
  eng::Handle<ExplosiveObject> _explosiveObject;
  float _delayBetweenAimAndShot = 0.5f;
  IHeroFacade* _heroFacade = nullptr;
  IAimControl* _aimControl = nullptr;
};

// Its settings name what the designer means the player to do; a run is only the pause.
class AimAndKillEnemyScenario final : public CommonScenario {
 public:
  void Describe(eng::Fields& f) override;
  eng::Routine GetRoutine() override { return CommonTail(); }
  std::string Label() const override;
  Enemy* Target() const { return _enemy.Get(); }

 private:
  eng::Handle<Enemy> _enemy;
  float _delayBetweenAimAndShot = 0.5f;
  bool _dontKill = false;
};

}  // namespace game::proto
