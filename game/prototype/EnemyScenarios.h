// The scripted steps that command an enemy: aim and fire at the hero, turn toward him,
// change pose, walk a path (two ways), walk up to the hero or to the last enemy killed.
// A step whose enemy (or path) is missing ends with an error line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "game/prototype/CharacterTypes.h"
#include "game/prototype/CommonScenario.h"

namespace eng {
class Transform;
}

namespace game::proto {

class Enemy;
class EnemyAgentOwner;
class GameEvents;
class IHeroFacade;

// The enemy every one of these steps names, and the hero they look to.
class EnemyScenario : public CommonScenario, public eng::IInjectable {
 public:
  void Describe(eng::Fields& f) override;
  // Needs IHeroFacade.
  void Inject(eng::Injector& in) override;
  Enemy* Target() const { return _enemy.Get(); }

 protected:
  // The enemy, alive or dead; null (and an error line) when the step names none.
  Enemy* RequireEnemy() const;
  std::string EnemyName() const;
  eng::Transform* HeroAimCamPos() const;

  eng::Handle<Enemy> _enemy;
  IHeroFacade* _heroFacade = nullptr;
};

class EnemyAimAndFireScenario final : public EnemyScenario {
 public:
  void Describe(eng::Fields& f) override;
  eng::Routine GetRoutine() override;
  std::string Label() const override;

 private:
  EEnemyAimType _type = EEnemyAimType::Stand;
  float _delayBetweenAimAndShot = 1.f;
  int _shotsCount = 1;
  float _delayBetweenShots = 0.5f;
};

class EnemyChangePoseScenario final : public EnemyScenario {
 public:
  void Describe(eng::Fields& f) override;
  void OnCreate() override;
  eng::Routine GetRoutine() override;
  std::string Label() const override;

 private:
  float _transitionDuration = 0.25f;
  int _animatorLayer = 0;
  EAnimatorState _targetState = EAnimatorState::IdleOrMove;
  std::map<EAnimatorState, void (EnemyChangePoseScenario::*)(Enemy&)> _actions;

  void EndAim(Enemy& e);
  void AimSit(Enemy& e);
  void AimStand(Enemy& e);
  void AimCrouch(Enemy& e);
  void Crouching(Enemy& e);
  void Emerging(Enemy& e);
  void Move(Enemy& e);
};

class EnemyLookAtTargetScenario final : public EnemyScenario {
 public:
  void Describe(eng::Fields& f) override;
  eng::Routine GetRoutine() override;
  std::string Label() const override;

 private:
  float _duration = 0.5f;
};

class InspectAnHeroScenario final : public EnemyScenario {
 public:
  void Describe(eng::Fields& f) override;
  void OnCreate() override;
  eng::Routine GetRoutine() override;
  void Reset() override;
  std::string Label() const override;

 private:
  float _speed = 1.f;
  float _stopDistance = 1.f;  // authored, not read: the agent's own stopping distance rules
  EnemyAgentOwner* _agentOwner = nullptr;
};

class InspectAnLastKilledEnemyScenario final : public EnemyScenario {
 public:
  void Describe(eng::Fields& f) override;
  // Needs IHeroFacade, GameEvents.
  void Inject(eng::Injector& in) override;
  void OnCreate() override;
  void OnStart() override;
  eng::Routine GetRoutine() override;
  void Reset() override;
  std::string Label() const override;
  Enemy* LastEnemy() const { return _lastEnemy.Get(); }

 private:
  float _speed = 1.f;
  ECrouchWalkType _crouchWalkType = ECrouchWalkType::Standing;
  GameEvents* _gameEvents = nullptr;
  EnemyAgentOwner* _agentOwner = nullptr;
  eng::Handle<Enemy> _lastEnemy;
};

class MoveScenario final : public EnemyScenario {
 public:
  void Describe(eng::Fields& f) override;
  void OnCreate() override;
  eng::Routine GetRoutine() override;
  void Reset() override;
  std::string Label() const override;
  const std::vector<eng::Handle<eng::Transform>>& PathTargets() const { return _pathTargets; }

 private:
  ERunningType _runningType = ERunningType::Forward;
  ECrouchWalkType _crouchWalkType = ECrouchWalkType::Standing;
  std::vector<eng::Handle<eng::Transform>> _pathTargets;
  float _speed = 1.f;
  EnemyAgentOwner* _agentOwner = nullptr;
};

class MoveScenario2 final : public EnemyScenario {
 public:
  void Describe(eng::Fields& f) override;
  eng::Routine GetRoutine() override;
  void Reset() override;
  std::string Label() const override { return ObjectName(); }
  const std::vector<eng::Handle<eng::Transform>>& PathTargets() const { return _pathTargets; }

 private:
  ERunningType _runningType = ERunningType::Forward;
  ECrouchWalkType _crouchWalkType = ECrouchWalkType::Standing;  // authored, not read
  std::vector<eng::Handle<eng::Transform>> _pathTargets;
  float _motionSpeed = 1.f;
  float _animSpeed = 1.f;
  float _animSpeedBlend = 1.f;
  float _tweenDuration = 0.5f;
};

}  // namespace game::proto
