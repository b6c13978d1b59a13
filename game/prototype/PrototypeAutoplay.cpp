/*
 * Plays the prototype's levels by itself through fed keyboard and mouse input, then quits the
 * application. Tick is a small state machine: WaitLevel binds the loaded level, Settle waits a
 * second, Play walks, aims, shoots and reloads until no enemy lives or time runs out, and Cleared
 * counts the level and asks for the next, or finishes. Play takes one decision per tick and
 * returns, so the game can react before the next. _timer is shared by the phases and the walking
 * step, while _cooldown delays decisions within Play.
 */
#include "game/prototype/PrototypeAutoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/prototype/Configs.h"
#include "game/prototype/Damageables.h"
#include "game/prototype/Enemy.h"
#include "game/prototype/EnemyAgentOwner.h"
#include "game/prototype/GameState.h"
#include "game/prototype/HeroFacade.h"
#include "game/prototype/Layers.h"
#include "game/prototype/ScenesManager.h"

namespace game::proto {
namespace {

// Drops the height and normalises; a nearly vertical vector gives zero instead of a division by
// almost nothing.
eng::Vec3 AutoplayFlat(eng::Vec3 v) {
  v.y = 0.f;
  return glm::length(v) > 1e-5f ? glm::normalize(v) : eng::Vec3(0.f);
}

// How long a walking step toward a turn is held, and the aim's margin inside its limits.
constexpr float kAutoplayTurnStep = 0.3f;
constexpr float kAutoplayAimMargin = 10.f;
constexpr float kAutoplayAimTolerance = 0.35f;  // degrees

}  // namespace

PrototypeAutoplay::PrototypeAutoplay(eng::Engine& engine, Settings settings) : _engine(engine), _settings(settings) {
  // In the input phase, where the window's events are fed in, so the actions see them
  // this frame.
  _hook = _engine.AddHook(eng::FramePhase::Input, [this] { Tick(); }, -940);
}

// The hook holds this, so it has to go before the object does.
PrototypeAutoplay::~PrototypeAutoplay() { _engine.RemoveHook(_hook); }

void PrototypeAutoplay::Press(eng::Key key) { eng::InputSystem::Get().FeedKey(key, true); }
void PrototypeAutoplay::Release(eng::Key key) { eng::InputSystem::Get().FeedKey(key, false); }

// _tapped has room for one key, so callers tap once and return; Tick releases it before anything
// else is pressed.
void PrototypeAutoplay::Tap(eng::Key key) {
  Press(key);
  _tapped = key;  // released on the next tick
}

void PrototypeAutoplay::SetRightButton(bool down) {
  // Asking for the current state feeds nothing, which lets callers repeat the request on each
  // tick.
  if (_rightDown == down) return;
  const eng::Vec2 centre(static_cast<float>(eng::Screen::Width()) * 0.5f, static_cast<float>(eng::Screen::Height()) * 0.5f);
  // The move carries no delta, so placing the pointer at the centre does not turn the aim.
  eng::InputSystem::Get().FeedMouseMove(centre, eng::Vec2(0.f));
  eng::InputSystem::Get().FeedMouseButton(eng::MouseButton::Right, down);
  _rightDown = down;
}

void PrototypeAutoplay::ReleaseAll() {
  SetRightButton(false);
  for (eng::Key* k : {&_walkX, &_walkY})
    if (*k != eng::Key::None) {
      Release(*k);
      *k = eng::Key::None;
    }
}

void PrototypeAutoplay::Finish() {
  ReleaseAll();
  _phase = Phase::Done;
  eng::Log::Infof("Autoplay", "done: {} levels cleared, {} given up", _levelsCleared, _levelsGivenUp);
  eng::Application::Quit();
}

// Returns false until the level and its scope can be found, and Tick simply tries again.
// _levelScene is set last, once everything else is in place.
bool PrototypeAutoplay::BindLevel() {
  auto& di = _engine.GetSubsystem<eng::DiSystem>();
  eng::Container& project = di.Project().Scope();
  _scenes = project.TryResolve<IScenesManager>();
  _state = project.TryResolve<GameState>();
  _heroConfig = project.TryResolve<HeroConfig>();
  auto* manager = dynamic_cast<ScenesManager*>(_scenes);
  if (!manager || !_state || !_heroConfig || !_scenes->IsLevelLoaded() || !manager->LevelScene()) return false;
  eng::Scene* scene = manager->LevelScene();
  if (scene == _previousLevel.Get()) return false;  // the old level, still going out
  _levelScope = di.FindSceneScope(*scene);
  if (!_levelScope) return false;
  _hero = _levelScope->TryResolve<IHeroFacade>();
  if (!_hero) return false;
  _levelScene = eng::Handle<eng::Scene>(scene);
  return true;
}

eng::Vec3 PrototypeAutoplay::TargetPoint(Enemy& target) const {
  // The chest: the body of the upper spine, where it stands, crouches or sits.
  for (DamageablePart* part : target.Parts())
    if (part->Name() == "spine_02") return part->Rigidbody() ? part->Rigidbody()->GetWorldCenterOfMass() : part->Position();
  return target.AimPoint() ? target.AimPoint()->GetPosition() : target.Position() + eng::Vec3(0, 1.2f, 0);
}

// The nearest thing on the way that takes hits decides: a part of this enemy means clear, any
// other receiver means blocked. The ray runs half a unit past the point, so it can still meet the
// body around it.
bool PrototypeAutoplay::ClearShot(Enemy& target, const eng::Vec3& from, const eng::Vec3& to) const {
  const eng::Vec3 d = to - from;
  const float length = glm::length(d);
  if (length < 1e-3f) return true;
  std::array<eng::RaycastHit, 16> hits;
  const int n = eng::PhysicsWorld::Get().RaycastAll(from, d / length, length + 0.5f, Layers::ProjectileMask(), hits, eng::QueryTriggers::Ignore).Count;
  // The loop stops at the first receiver, so the hits have to be in order of distance.
  std::sort(hits.begin(), hits.begin() + n, [](const eng::RaycastHit& a, const eng::RaycastHit& b) { return a.Distance < b.Distance; });
  for (int i = 0; i < n; ++i) {
    if (!hits[i].Transform) continue;
    IDamageable* receiver = hits[i].Transform->GetGameObject()->GetComponent<IDamageable>();
    if (!receiver) continue;  // a projectile passes what takes no hit
    const auto& parts = target.Parts();
    return std::find(parts.begin(), parts.end(), dynamic_cast<DamageablePart*>(receiver)) != parts.end();
  }
  return true;
}

Enemy* PrototypeAutoplay::PickTarget() {
  const eng::Vec3 eye = _hero->AimCamPos()->GetPosition();
  Enemy* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Enemy* e : _levelScope->ResolveAll<Enemy>()) {
    if (e->IsDead()) continue;
    float score = glm::length(e->Position() - eye);
    // The added 1000 makes cover outweigh distance: a covered enemy 20 away scores 1020 and loses
    // to a clear one at 300, yet is still chosen when nobody is in the clear.
    if (!ClearShot(*e, eye, TargetPoint(*e))) score += 1000.f;  // behind cover for now
    if (score < bestScore) {
      bestScore = score;
      best = e;
    }
  }
  return best;
}

void PrototypeAutoplay::Tick() {
  // Timers and cooldowns do not advance on a tick that only releases a key.
  if (_tapped != eng::Key::None) {
    Release(_tapped);
    _tapped = eng::Key::None;
    return;  // one frame between a key going up and the next decision
  }
  const float dt = eng::Time::DeltaTime();
  switch (_phase) {
    case Phase::Done: return;
    case Phase::WaitLevel:
      if (BindLevel()) {
        _phase = Phase::Settle;
        _timer = 1.f;
        _levelTime = 0.f;
        _shots = 0;
      }
      return;
    case Phase::Settle:
      if ((_timer -= dt) <= 0.f) _phase = Phase::Play;
      return;
    case Phase::Cleared:
      if ((_timer -= dt) > 0.f) return;
      ++_levelsCleared;
      ReleaseAll();
      if (_levelsCleared + _levelsGivenUp >= _settings.LevelsToClear) {
        Finish();
        return;
      }
      // Without this, the old scene, still loaded just after Page Up, would be bound again as the
      // next level.
      _previousLevel = _levelScene;
      _levelScope = nullptr;
      _hero = nullptr;
      _phase = Phase::WaitLevel;
      Tap(eng::Key::PageUp);
      return;
    case Phase::Play: Play(dt); return;
  }
}

void PrototypeAutoplay::Play(float dt) {
  // The level went away without passing through Cleared: let go of the keys and bind afresh.
  if (!_levelScene.Get() || !_scenes->IsLevelLoaded()) {
    ReleaseAll();
    _phase = Phase::WaitLevel;
    return;
  }
  _levelTime += dt;
  _cooldown -= dt;
  Enemy* target = PickTarget();
  // No target means that no enemy is alive; a living target with the time used up means giving up.
  if (!target || _levelTime > _settings.LevelTimeLimit) {
    if (target) {
      eng::Log::Errorf("Autoplay", "level {} not cleared in {} s; going on", _levelScene.Get()->GetName(), _settings.LevelTimeLimit);
      // Cleared will add one to this count, so one is taken off first: 2 becomes 1 and then 2
      // again, and only the given-up count grows.
      --_levelsCleared;
      ++_levelsGivenUp;
    }
    // The aiming view stays on the last one while his ragdoll settles.
    _phase = Phase::Cleared;
    _timer = 2.5f;
    return;
  }
  // Nothing is decided during a reload, though level time and cooldown run on.
  if (_state->Reloading.Value()) {
    SetRightButton(false);
    return;
  }
  // A walking step is under way: its keys stay down until _timer runs out.
  if (_walkX != eng::Key::None || _walkY != eng::Key::None) {
    if ((_timer -= dt) > 0.f) return;
    ReleaseAll();
    _cooldown = 0.4f;  // let the turn finish
    return;
  }
  if (_cooldown > 0.f) return;
  if (_reloadNext) {
    _reloadNext = false;
    Tap(eng::Key::R);
    return;
  }

  eng::Transform* aimParent = _hero->AimCamTargetParent();
  eng::Transform* eye = _hero->AimCamPos();
  // The lead below is velocity times distance over projectile speed: 2 units/s at a distance of 50
  // with speed 100 moves the point by 1. The speed is taken as at least 1, so a zero setting
  // cannot divide.
  eng::Vec3 point = TargetPoint(*target);
  // A walking enemy is led by the projectile's flight time.
  if (const EnemyAgentOwner* owner = target->AgentOwner())
    if (const eng::NavMeshAgent* agent = owner->NavMeshAgent(); agent && agent->IsEnabled())
      point += agent->GetVelocity() * (glm::length(point - eye->GetPosition()) / std::max(1.f, _heroConfig->ProjectileSpeedInZoomMode));
  const eng::Vec3 toTarget = point - eye->GetPosition();
  // Both directions are flattened, so the target's height does not count as a turn.
  const float turn = eng::SignedAngle(AutoplayFlat(_hero->Transform()->Forward()), AutoplayFlat(toTarget), eng::axis::Up);
  // With a limit of 60 degrees, a turn beyond 50 is walked instead of aimed.
  if (std::abs(turn) > _heroConfig->AimMaxAngleX - kAutoplayAimMargin) {
    // Outside the aim limits: out of aim mode, and a step toward the enemy.
    SetRightButton(false);
    // C toggles aim mode, so it is tapped only while the mode is on; the walking step starts on a
    // later tick.
    if (_state->AimMode.Value()) {
      Tap(eng::Key::C);
      return;
    }
    const eng::Camera* cam = eng::Camera::Main();
    if (!cam) return;
    const eng::Vec3 forward = AutoplayFlat(cam->GetTransform()->Forward()), right = AutoplayFlat(cam->GetTransform()->Right());
    const eng::Vec3 want = AutoplayFlat(toTarget);
    float bestDot = -2.f;
    eng::Key bestX = eng::Key::None, bestY = eng::Key::None;
    // Tries the eight directions the keys can give, relative to the camera; an enemy behind and to
    // the right picks D and S.
    for (int x = -1; x <= 1; ++x)
      for (int y = -1; y <= 1; ++y) {
        if (x == 0 && y == 0) continue;
        // Flattening also brings diagonals to unit length, so they do not win just by being
        // longer.
        const float dot = glm::dot(AutoplayFlat(right * static_cast<float>(x) + forward * static_cast<float>(y)), want);
        if (dot > bestDot) {
          bestDot = dot;
          bestX = x < 0 ? eng::Key::A : (x > 0 ? eng::Key::D : eng::Key::None);
          bestY = y < 0 ? eng::Key::S : (y > 0 ? eng::Key::W : eng::Key::None);
        }
      }
    _walkX = bestX;
    _walkY = bestY;
    for (eng::Key k : {_walkX, _walkY})
      if (k != eng::Key::None) Press(k);
    _timer = kAutoplayTurnStep;
    return;
  }
  if (!_state->AimMode.Value()) {
    Tap(eng::Key::C);
    return;
  }
  if (!_rightDown) {
    SetRightButton(true);
    _cooldown = 0.15f;  // the view opens a frame later, the aim two after that
    _stable = 0;
    return;
  }
  // Where the aim must turn, in the frame the aim's angles are taken in.
  const eng::Transform* frame = aimParent->GetParent();
  // The projectile leaves below the eye by its start offset, and flies parallel to the aim.
  const eng::Vec3 aimAt = point - eng::axis::Up * _heroConfig->ProjectileOffsetInZoomMode;
  // The result is compared with aimParent's local angles, so the direction has to be in its
  // parent's space.
  const eng::Vec3 local = frame ? frame->InverseTransformDirection(aimAt - aimParent->GetPosition()) : toTarget;
  const eng::Vec3 wanted = eng::QuatToEuler(eng::LookRotation(glm::normalize(local)));
  const eng::Vec3 current = aimParent->GetLocalEulerAngles();
  // Euler angles wrap, so a plain subtraction will not do: from 350 to 10 is a turn of 20, not
  // -340.
  const float yawError = eng::DeltaAngle(current.y, wanted.y);
  const float pitchError = eng::DeltaAngle(current.x, wanted.x);
  if (std::abs(yawError) > kAutoplayAimTolerance || std::abs(pitchError) > kAutoplayAimTolerance) {
    const eng::Vec2 centre(static_cast<float>(eng::Screen::Width()) * 0.5f, static_cast<float>(eng::Screen::Height()) * 0.5f);
    // Dividing by the sensitivity turns degrees into mouse movement: 3 degrees at 0.1 asks for 30.
    // Pitch and mouse y run opposite ways, hence the minus.
    eng::InputSystem::Get().FeedMouseMove(centre, {yawError / _heroConfig->AimSensitivityX, -pitchError / _heroConfig->AimSensitivityY});
    _stable = 0;
    return;
  }
  // Three ticks in a row within tolerance are needed, as a miss sets the count back to 0.
  if (++_stable < 3) return;
  // Checked again from the aim's own position and to the led point, since PickTarget looked from
  // the eye to the enemy's present place.
  if (!ClearShot(*target, aimParent->GetPosition(), point)) {
    _cooldown = 0.3f;  // something stepped in the way: look again
    return;
  }
  Tap(eng::Key::Z);
  ++_shots;
  _cooldown = 0.8f;  // the projectile's flight and the recoil
  _stable = 0;
  // With 5 shots per reload, the 5th and 10th set the flag, and R is tapped once the cooldown
  // ends. The setting is a divisor, so it must not be 0.
  _reloadNext = _shots % _settings.ShotsPerReload == 0;
}

}  // namespace game::proto
