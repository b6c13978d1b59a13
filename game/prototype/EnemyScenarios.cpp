/*
 * Runs the scripted steps that drive one enemy, each a coroutine that ends in CommonTail, so a
 * step that could not act still finishes the same way. Describe exposes the authored fields, and
 * some steps then look up their collaborators in OnCreate or OnStart before GetRoutine runs.
 * GetRoutine hands the work to the enemy, its animator setter, its rotator or its agent owner, and
 * waits there. Walking steps also override Reset to pass a Break to the agent owner. Anything
 * needed after a wait is held by handle or copied, since objects may go away meanwhile.
 */
#include "game/prototype/EnemyScenarios.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/prototype/Enemy.h"
#include "game/prototype/EnemyAgentOwner.h"
#include "game/prototype/EnemyAnimatorSetter.h"
#include "game/prototype/GameState.h"
#include "game/prototype/HeroAnimatorSetter.h"
#include "game/prototype/HeroFacade.h"
#include "game/prototype/LookRotator.h"

namespace game::proto {
namespace {
// An empty path counts as not present, so callers test one condition before walking. One
// unresolved point rejects the whole path; the enemy never walks just a part of it because of a
// hole known at the start.
bool AllPathPointsPresent(const std::vector<eng::Handle<eng::Transform>>& path) {
  if (path.empty()) return false;
  for (const auto& h : path)
    if (!h.Get()) return false;
  return true;
}
}  // namespace

const char* EAnimatorStateName(EAnimatorState state) {
  switch (state) {
    case EAnimatorState::None: return "None";
    case EAnimatorState::IdleOrMove: return "IdleOrMove";
    case EAnimatorState::AimSit: return "AimSit";
    case EAnimatorState::AimStand: return "AimStand";
    case EAnimatorState::Crouching: return "Crouching";
    case EAnimatorState::AimCrouch: return "AimCrouch";
    case EAnimatorState::Emerging: return "Emerging";
    case EAnimatorState::Move: return "Move";
  }
  // Reached only by a value outside the listed ones. With no default case, a compiler can warn
  // when a new state is added without a name here.
  return "None";
}

// --- EnemyScenario ---

void EnemyScenario::Describe(eng::Fields& f) {
  CommonScenario::Describe(f);
  f.Field("enemy", _enemy);
}

void EnemyScenario::Inject(eng::Injector& in) { _heroFacade = in.Get<IHeroFacade>(); }

// Logs on every failed call, so a routine calls it once and keeps the result. Code that merely
// needs text or a quiet check, such as EnemyName or the labels, reads _enemy directly instead.
Enemy* EnemyScenario::RequireEnemy() const {
  Enemy* e = _enemy.Get();
  if (!e) eng::Log::Errorf("Prototype", "{}: the step names no enemy", ObjectName());
  return e;
}

std::string EnemyScenario::EnemyName() const {
  const Enemy* e = _enemy.Get();
  return e ? e->Name() : std::string("none");
}

// Null until Inject has supplied the facade. The aiming steps pass the result on as it is; the
// look-at step checks it first.
eng::Transform* EnemyScenario::HeroAimCamPos() const { return _heroFacade ? _heroFacade->AimCamPos() : nullptr; }

// --- EnemyAimAndFireScenario ---

void EnemyAimAndFireScenario::Describe(eng::Fields& f) {
  EnemyScenario::Describe(f);
  f.Field("type", _type);
  f.Field("delayBetweenAimAndShot", _delayBetweenAimAndShot);
  f.Field("shotsCount", _shotsCount);
  f.Field("delayBetweenShots", _delayBetweenShots);
}

// Timeline: with a 1 s aim delay, 3 shots and 0.5 s between them, shots fall at about 1, 1.5 and 2
// s, and the aim ends at about 4 s.
eng::Routine EnemyAimAndFireScenario::GetRoutine() {
  eng::Log::Infof("Prototype", "Enemy Aim And Fire Scenario started, time : {}", GameTime());
  // Held as a handle because the routine suspends several times. Each later use asks the handle
  // again, so an enemy that disappears between shots is skipped while the waits still run their
  // full time.
  eng::Handle<Enemy> enemy(RequireEnemy());
  if (enemy.Get()) {
    enemy.Get()->Aim(HeroAimCamPos(), _type);
    co_await eng::WaitSeconds(_delayBetweenAimAndShot);
    // The first shot stands outside the loop, which starts at 1 and adds shotsCount - 1 more. A
    // count of 1 or less therefore still fires once.
    if (Enemy* e = enemy.Get()) e->Fire();
    for (int shot = 1; shot < _shotsCount; ++shot) {
      co_await eng::WaitSeconds(_delayBetweenShots);
      if (Enemy* e = enemy.Get()) e->Fire();
    }
    // Keeps the aim pose for a fixed time after the last shot; this is not authored and adds to
    // the length of the step.
    co_await eng::WaitSeconds(2.f);
    if (Enemy* e = enemy.Get()) e->TryEndAim();
  }
  co_await CommonTail();
}

std::string EnemyAimAndFireScenario::Label() const {
  return fmt::format("[{}] {} aim and fire, {}, {}s, {}", Index(), EnemyName(), _shotsCount, _delayBetweenShots, WaitSuffix());
}

// --- EnemyChangePoseScenario ---

void EnemyChangePoseScenario::Describe(eng::Fields& f) {
  EnemyScenario::Describe(f);
  f.Field("transitionDuration", _transitionDuration);
  f.Field("animatorLayer", _animatorLayer);
  f.Field("targetState", _targetState);
}

// Maps each target state to the member function that brings it about. None has no entry, so a step
// set to it changes nothing. A new state needs an entry here as well as a name in
// EAnimatorStateName.
void EnemyChangePoseScenario::OnCreate() {
  _actions = {{EAnimatorState::IdleOrMove, &EnemyChangePoseScenario::EndAim},    {EAnimatorState::AimSit, &EnemyChangePoseScenario::AimSit},
              {EAnimatorState::AimStand, &EnemyChangePoseScenario::AimStand},    {EAnimatorState::AimCrouch, &EnemyChangePoseScenario::AimCrouch},
              {EAnimatorState::Crouching, &EnemyChangePoseScenario::Crouching},  {EAnimatorState::Emerging, &EnemyChangePoseScenario::Emerging},
              {EAnimatorState::Move, &EnemyChangePoseScenario::Move}};
}

void EnemyChangePoseScenario::EndAim(Enemy& e) { e.TryEndAim(); }
void EnemyChangePoseScenario::AimSit(Enemy& e) { e.Aim(HeroAimCamPos(), EEnemyAimType::Sit); }
void EnemyChangePoseScenario::AimStand(Enemy& e) { e.Aim(HeroAimCamPos(), EEnemyAimType::Stand); }
void EnemyChangePoseScenario::AimCrouch(Enemy& e) { e.Aim(HeroAimCamPos(), EEnemyAimType::Crouch); }

// The aim is ended before crouching is switched on, and it is ended even when the enemy has no
// animator setter.
void EnemyChangePoseScenario::Crouching(Enemy& e) {
  e.TryEndAim();
  if (EnemyAnimatorSetter* setter = e.AnimatorSetter()) setter->EnableCrouching();
}

// Drives the animator directly by state name, unlike the aim poses, which go through Enemy::Aim.
// Only this and Move use the authored duration and layer. The log line is written even when there
// is no animator to play on.
void EnemyChangePoseScenario::Emerging(Enemy& e) {
  if (eng::Animator* a = e.AnimatorSetter() ? e.AnimatorSetter()->Animator() : nullptr)
    a->CrossFadeInFixedTime("Emerging", _transitionDuration, _animatorLayer);
  eng::Log::Info("Prototype", "EmergingAction()");
}

void EnemyChangePoseScenario::Move(Enemy& e) {
  if (eng::Animator* a = e.AnimatorSetter() ? e.AnimatorSetter()->Animator() : nullptr)
    a->CrossFadeInFixedTime("Moving simple", _transitionDuration, _animatorLayer);
  eng::Log::Info("Prototype", "MoveAction()");
}

eng::Routine EnemyChangePoseScenario::GetRoutine() {
  eng::Log::Infof("Prototype", "Change Animator state [{}] Scenario, time : {}", EAnimatorStateName(_targetState), GameTime());
  // A plain pointer is enough here: nothing suspends between the lookup and the action, and the
  // enemy is not touched after CommonTail begins.
  if (Enemy* e = RequireEnemy()) {
    const auto it = _actions.find(_targetState);
    if (it != _actions.end()) (this->*(it->second))(*e);
  }
  co_await CommonTail();
}

// Shows the name of the object that carries the animator setter, not the enemy's own name, and
// "none" when either is absent.
std::string EnemyChangePoseScenario::Label() const {
  const Enemy* e = _enemy.Get();
  const EnemyAnimatorSetter* setter = e ? e->AnimatorSetter() : nullptr;
  return fmt::format("[{}] {} change pose to [{}], {}", Index(), setter ? setter->GetGameObject()->GetName() : std::string("none"),
                     EAnimatorStateName(_targetState), WaitSuffix());
}

// --- EnemyLookAtTargetScenario ---

void EnemyLookAtTargetScenario::Describe(eng::Fields& f) {
  EnemyScenario::Describe(f);
  f.Field("duration", _duration);
}

eng::Routine EnemyLookAtTargetScenario::GetRoutine() {
  eng::Log::Infof("Prototype", "Enemy {} LookAt Scenario started, time : {}", ObjectName(), GameTime());
  // Only a missing enemy is logged. Without a rotator or a hero camera point the turn is left out
  // silently and the step goes straight to its tail.
  Enemy* e = RequireEnemy();
  // The enemy itself turns, from where it stands, toward the hero's eye.
  if (e && e->Rotator() && HeroAimCamPos()) co_await e->Rotator()->RotateRoutine(e->Transform(), e->Transform(), HeroAimCamPos(), _duration);
  co_await CommonTail();
}

std::string EnemyLookAtTargetScenario::Label() const {
  return fmt::format("[{}] {} look at hero, {}s, {}", Index(), EnemyName(), _duration, WaitSuffix());
}

// --- InspectAnHeroScenario ---

void InspectAnHeroScenario::Describe(eng::Fields& f) {
  EnemyScenario::Describe(f);
  f.Field("speed", _speed);
  f.Field("stopDistance", _stopDistance);
}

// The owner is looked up once and kept. If no enemy resolves at this moment it stays null, and
// then both the walk and Reset do nothing.
void InspectAnHeroScenario::OnCreate() { _agentOwner = _enemy.Get() ? _enemy.Get()->AgentOwner() : nullptr; }

eng::Routine InspectAnHeroScenario::GetRoutine() {
  const double start = GameTime();
  // Copied before the walk because the closing log line needs it after the waits, when the enemy
  // might no longer resolve.
  const std::string name = EnemyName();
  eng::Log::Infof("Prototype", "Start Inspect an hero Scenario for [{}] started, time : {}", name, start);
  // RequireEnemy comes first in the condition so that its error line appears whatever else is
  // absent. The hero's transform is passed rather than a position read here.
  if (RequireEnemy() && _agentOwner && _heroFacade) co_await _agentOwner->MoveRoutine(_heroFacade->Transform(), _speed, true);
  co_await CommonTail();
  eng::Log::Infof("Prototype", "End Inspect an hero Scenario for [{}], duration : {}", name, GameTime() - start);
}

void InspectAnHeroScenario::Reset() {
  if (_agentOwner) _agentOwner->Break();
}

std::string InspectAnHeroScenario::Label() const {
  return fmt::format("[{}] {} inspect an hero, speed {}, {}", Index(), EnemyName(), _speed, WaitSuffix());
}

// --- InspectAnLastKilledEnemyScenario ---

void InspectAnLastKilledEnemyScenario::Describe(eng::Fields& f) {
  EnemyScenario::Describe(f);
  f.Field("speed", _speed);
  f.Field("crouchWalkType", _crouchWalkType);
}

// The base call must stay: it fills _heroFacade, which this override would otherwise leave null.
void InspectAnLastKilledEnemyScenario::Inject(eng::Injector& in) {
  EnemyScenario::Inject(in);
  _gameEvents = in.Get<GameEvents>();
}

void InspectAnLastKilledEnemyScenario::OnCreate() { _agentOwner = _enemy.Get() ? _enemy.Get()->AgentOwner() : nullptr; }

// Listening begins at start, not when the step runs, so a kill made during earlier steps is
// already remembered. Each new kill replaces the one before. The callback captures this, which is
// why the subscription is put among the lifetime disposables.
void InspectAnLastKilledEnemyScenario::OnStart() {
  if (_gameEvents)
    _lifetimeDisposables.Add(_gameEvents->EnemyKilled.Subscribe([this](Enemy* const& killed) { _lastEnemy = eng::Handle<Enemy>(killed); }));
}

// Waits frame by frame, with no time limit, until a killed enemy is known. The start time is taken
// after that wait, so the logged duration covers the walk and the tail only.
eng::Routine InspectAnLastKilledEnemyScenario::GetRoutine() {
  while (!_lastEnemy.Get()) co_await eng::WaitFrames(1);
  const double start = GameTime();
  const std::string name = EnemyName();
  eng::Log::Infof("Prototype", "Start Inspect an last killed Scenario for [{}] started, time : {}", name, start);
  if (Enemy* e = RequireEnemy(); e && _agentOwner) {
    if (EnemyAnimatorSetter* setter = e->AnimatorSetter()) setter->SetCrouchingWeight(_crouchWalkType);
    // The killed enemy is used without a check because the loop above ended with it present and
    // nothing has suspended since. A later kill does not change the target already passed to this
    // walk.
    co_await _agentOwner->MoveRoutine(_lastEnemy.Get()->Transform(), _speed, true);
  }
  co_await CommonTail();
  eng::Log::Infof("Prototype", "End Inspect an last killed Scenario for [{}], duration : {}", name, GameTime() - start);
}

void InspectAnLastKilledEnemyScenario::Reset() {
  // Forgets the victim, so a run after the reset waits for a new kill instead of walking to the
  // old one.
  _lastEnemy = eng::Handle<Enemy>();
  if (_agentOwner) _agentOwner->Break();
}

std::string InspectAnLastKilledEnemyScenario::Label() const {
  return fmt::format("[{}] {} inspect an last killed, speed {}, {}", Index(), EnemyName(), _speed, WaitSuffix());
}

// --- MoveScenario ---

void MoveScenario::Describe(eng::Fields& f) {
  EnemyScenario::Describe(f);
  f.Field("runningType", _runningType);
  f.Field("crouchWalkType", _crouchWalkType);
  f.Field("pathTargets", _pathTargets);
  f.Field("speed", _speed);
}

void MoveScenario::OnCreate() { _agentOwner = _enemy.Get() ? _enemy.Get()->AgentOwner() : nullptr; }

eng::Routine MoveScenario::GetRoutine() {
  const double start = GameTime();
  const std::string name = EnemyName();
  eng::Log::Infof("Prototype", "Start Move Scenario for [{}] started, time : {}", name, start);
  Enemy* e = RequireEnemy();
  // Reported apart from the missing enemy, which RequireEnemy has logged already; this way one
  // fault gives one line.
  if (e && !AllPathPointsPresent(_pathTargets)) eng::Log::Errorf("Prototype", "{}: the move has a missing or empty path", ObjectName());
  if (e && _agentOwner && AllPathPointsPresent(_pathTargets)) {
    if (EnemyAnimatorSetter* setter = e->AnimatorSetter()) {
      setter->SetRunningDirection(_runningType, 0.25f);
      setter->SetCrouchingWeight(_crouchWalkType);
    }
    // Walks over a local copy, so changes to _pathTargets during the waits cannot disturb the
    // loop. The last argument of MoveRoutine is true for the final point alone: with three points
    // it is false, false, true. A point lost on the way is passed over.
    const std::vector<eng::Handle<eng::Transform>> path = _pathTargets;
    for (size_t i = 0; i < path.size(); ++i)
      if (eng::Transform* t = path[i].Get()) co_await _agentOwner->MoveRoutine(t, _speed, i + 1 == path.size());
  }
  co_await CommonTail();
  eng::Log::Infof("Prototype", "End Move Scenario for [{}], duration : {}", name, GameTime() - start);
}

void MoveScenario::Reset() {
  if (_agentOwner) _agentOwner->Break();
}

std::string MoveScenario::Label() const { return fmt::format("[{}] {} move, speed {}, {}", Index(), EnemyName(), _speed, WaitSuffix()); }

// --- MoveScenario2 ---

void MoveScenario2::Describe(eng::Fields& f) {
  EnemyScenario::Describe(f);
  f.Field("runningType", _runningType);
  f.Field("crouchWalkType", _crouchWalkType);
  f.Field("pathTargets", _pathTargets);
  f.Field("motionSpeed", _motionSpeed);
  f.Field("animSpeed", _animSpeed);
  f.Field("animSpeedBlend", _animSpeedBlend);
  f.Field("tweenDuration", _tweenDuration);
}

// Walks by MoveTo and polling instead of MoveRoutine, and finds the agent owner on each run, so it
// needs no OnCreate. Agent speed and animation speed are authored separately here.
eng::Routine MoveScenario2::GetRoutine() {
  Enemy* e = RequireEnemy();
  EnemyAgentOwner* owner = e ? e->AgentOwner() : nullptr;
  if (e && !AllPathPointsPresent(_pathTargets)) eng::Log::Errorf("Prototype", "{}: the move has a missing or empty path", ObjectName());
  if (owner && AllPathPointsPresent(_pathTargets)) {
    if (eng::NavMeshAgent* agent = owner->NavMeshAgent()) agent->SetSpeed(_motionSpeed);
    if (EnemyAnimatorSetter* setter = e->AnimatorSetter()) {
      setter->SetRunningDirection(_runningType, _tweenDuration);
      if (eng::Animator* a = setter->Animator()) {
        // The tweens outlive this block and are not awaited: the walk starts while they run. Their
        // callbacks therefore hold a handle and their own copy of the parameter name, and do
        // nothing once the animator is gone.
        eng::Handle<eng::Animator> handle(a);
        for (auto [name, target] : {std::pair<const char*, float>{"MoveSpeed", _animSpeed}, {"MoveSpeedBlend", _animSpeedBlend}}) {
          const std::string param = name;
          eng::tween::To<float>([handle, param] { return handle.Get() ? handle.Get()->GetFloat(param) : 0.f; },
                                [handle, param](const float& v) {
                                  if (eng::Animator* an = handle.Get()) an->SetFloat(param, v);
                                },
                                target, _tweenDuration)
              .SetLink(GetGameObject());
        }
      }
    }
    eng::Handle<EnemyAgentOwner> agentOwner(owner);
    const std::vector<eng::Handle<eng::Transform>> path = _pathTargets;
    for (const auto& point : path) {
      // The owner is asked for again at each point and after each frame's wait. If it vanishes,
      // the remaining points are dropped and the tail follows.
      if (!agentOwner.Get()) break;
      agentOwner.Get()->MoveTo(point.Get());
      while (agentOwner.Get() && agentOwner.Get()->IsMoving()) co_await eng::WaitFrames(1);
    }
  }
  co_await CommonTail();
}

void MoveScenario2::Reset() {
  // Looks the owner up afresh, as no pointer to it is kept between runs.
  if (Enemy* e = _enemy.Get())
    if (EnemyAgentOwner* owner = e->AgentOwner()) owner->Break();
}

}  // namespace game::proto
