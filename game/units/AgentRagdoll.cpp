/*
 * Turns death, headshot and pause events into physics on an agent's body. OnStart subscribes to
 * the streams; a death starts the weight blend, while a headshot or a throw goes through
 * EnableRagdoll, which ends that blend and sets _isRagdoll for good. TakeBodies fills the body
 * list on demand, and the methods that push or stop every body do nothing while it is empty. Most
 * collaborators are optional, so each path checks what it has before using it.
 */
#include "game/units/AgentRagdoll.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ik/ActiveRagdoll.h"
#include "engine/ik/Ragdoll.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/config/RagdollConfig.h"
#include "game/gameplay/IHeroGunSkin.h"
#include "game/gameplay/ITimeController.h"
#include "game/units/AgentState.h"
#include "game/units/IAgentHitReaction.h"
#include "game/units/UnitHealth.h"

namespace game {

// The ragdoll comes from this component's own object, the rest from the scope. A part that is
// missing there only switches off what depends on it.
void AgentRagdoll::Inject(eng::Injector& in) {
  _body = GetGameObject()->GetComponent<eng::Ragdoll>();
  _activeRagdoll = in.TryGet<eng::ActiveRagdoll>();
  _navMeshAgent = in.TryGet<eng::NavMeshAgent>();
  _animator = in.TryGet<eng::Animator>();
  _ragdollConfig = in.TryGet<RagdollConfig>();
  _unitHealth = in.TryGet<UnitHealth>();
  _agentState = in.TryGet<AgentState>();
  _hero = in.TryGet<IHeroFacade>();
  _hitReaction = in.TryGet<IAgentHitReaction>();
  _timeController = in.TryGet<ITimeController>();
}

void AgentRagdoll::OnStart() {
  // The game blends the weights at death itself; the controller only switches to active.
  if (_activeRagdoll) _activeRagdoll->OwnDeathFade = false;
  TakeBodies();
  if (_unitHealth)
    _lifetimeDisposables += _unitHealth->IsDead.Subscribe([this](const bool& dead) {
      if (dead) StartDeathTween();
    });
  // A headshot kills first, so the killing headshot itself throws the head.
  if (_agentState && _unitHealth)
    _lifetimeDisposables += _agentState->OnHeadshot.Subscribe([this](const eng::Unit&) {
      if (_unitHealth->IsDead.Value()) HeadshotThrow();
    });
  if (_timeController)
    _lifetimeDisposables += _timeController->IsPaused().Subscribe([this](const bool&) { SetVelocityZero(); });
}

void AgentRagdoll::OnDestroy() { _ragdollSequence.Kill(); }

void AgentRagdoll::TakeBodies() {
  // A filled list returns at once, so callers may ask as often as they like.
  if (!_ragdoll.empty() || !_body) return;
  // A failed build leaves the list empty, and the next caller tries again.
  if (!_body->IsBuilt() && !_body->Build()) return;
  // The buffer has room for 64 bodies, and only the first n entries go into the list.
  std::array<eng::Rigidbody*, 64> bodies{};
  const int n = _body->GetBodies(bodies);
  _ragdoll.assign(bodies.begin(), bodies.begin() + n);
  _mainBone = _body->GetMainBody();
  _headBone = _body->FindBody("head");
}

void AgentRagdoll::StartDeathTween() {
  // A body already let go has its final weights, so there is nothing left to blend.
  if (_isRagdoll) return;
  const float skip = _ragdollConfig ? _ragdollConfig->DontActiveRagdollChance : 0.f;
  // The chance is rolled once per death: with 0.25, a roll of 0.1 skips the blend and a roll of
  // 0.6 goes on. A chance of 1 is tested apart, so it skips even if a roll could come out as
  // exactly 1.
  if (skip >= 1.f || eng::Random::Value() < skip) return;
  // A body without the controller has no weights to blend: its death animation plays.
  if (!_activeRagdoll || !_ragdollConfig) return;
  TakeBodies();
  _activeRagdoll->SetState(eng::ActiveRagdoll::State::Dead);
  const RagdollConfig& c = *_ragdollConfig;
  // The tweens hold a handle and not the raw pointer, so a controller destroyed during the blend
  // reads as 0 and is not written to.
  eng::Handle<eng::ActiveRagdoll> controller(_activeRagdoll);
  // Makes a tween that takes one weight from its present value to end. The getter and setter come
  // in as member pointers, so the three weights share this code.
  auto weight = [controller](float (eng::ActiveRagdoll::*get)() const, void (eng::ActiveRagdoll::*set)(float), float end,
                             float duration, const eng::AnimationCurve& ease) {
    eng::Tween t = eng::tween::To<float>([controller, get] { return controller ? (controller.Get()->*get)() : 0.f; },
                                 [controller, set](const float& w) {
                                   if (eng::ActiveRagdoll* a = controller.Get()) (a->*set)(w);
                                 },
                                 end, duration);
    if (!ease.Empty()) t.SetEase(ease);  // an unauthored ease stays linear
    return t;
  };
  _ragdollSequence.Kill();
  _ragdollSequence = eng::tween::MakeSequence();
  // Each tween sits at its own time in the sequence, so they can overlap. With a pin position of
  // 0.2 and a pin duration of 0.5, the pins reach 0 at 0.7, while the mapping blend began at 0.
  _ragdollSequence
      .Insert(0.f, weight(&eng::ActiveRagdoll::GetMappingWeight, &eng::ActiveRagdoll::SetMappingWeight, 1.f,
                          c.DeathMappingDuration, c.DeathMappingEase))
      .Insert(c.DeathMusclePosition, weight(&eng::ActiveRagdoll::GetMuscleWeight, &eng::ActiveRagdoll::SetMuscleWeight, 0.f,
                                            c.DeathMuscleDuration, c.DeathMuscleEase))
      .Insert(c.DeathPinPosition, weight(&eng::ActiveRagdoll::GetPinWeight, &eng::ActiveRagdoll::SetPinWeight, 0.f,
                                         c.DeathPinDuration, c.DeathPinEase));
  // The link ties the sequence to this component's life. Clearing the member on completion leaves
  // no finished sequence for IsDeathTweenRunning to look at.
  _ragdollSequence.SetLink(this).OnComplete([this] { _ragdollSequence = {}; });
}

void AgentRagdoll::EnableRagdoll() {
  if (_isRagdoll) return;
  // A death blend still running would pull the weights back from where this puts them.
  _ragdollSequence.Kill();
  TakeBodies();
  if (_activeRagdoll) {
    // These are the end values of the death blend, reached in one step: the drawn pose follows the
    // bodies fully, and neither muscles nor pins pull them back to the animation.
    _activeRagdoll->SetMappingWeight(1.f);
    _activeRagdoll->SetMuscleWeight(0.f);
    _activeRagdoll->SetPinWeight(0.f);
    _activeRagdoll->SetMode(eng::ActiveRagdoll::Mode::Active);
  } else if (_animator) {
    // With no controller to map the pose, a running animator would keep writing its own pose over
    // the bodies.
    _animator->SetEnabled(false);
  }
  // Every body simulated, carrying on with the animation's motion.
  if (_body) _body->SetMode(eng::Ragdoll::Mode::Dynamic);
  // A live navigation agent would go on steering the object. Once it is disabled,
  // AgentMover::IsActive answers false, so the end of a move ban no longer sets its speed.
  if (_navMeshAgent) _navMeshAgent->SetEnabled(false);
  _isRagdoll = true;
}

// Gives the unit vector from origin to this component's transform, not to the bone that gets
// pushed. From (0, 0, 0) to (3, 0, 4) the length is 5 and the answer (0.6, 0, 0.8). An origin on
// the same spot gives zero, which avoids a division by zero and means no push.
eng::Vec3 AgentRagdoll::AwayFrom(const eng::Vec3& origin) const {
  const eng::Vec3 d = GetTransform()->GetPosition() - origin;
  const float length = glm::length(d);
  return length > 1e-6f ? d / length : eng::Vec3(0.f);
}

void AgentRagdoll::ThrowRagdoll(const eng::Vec3& origin, float force) {
  // Has to come first: it takes the bodies, so _mainBone may still be null before it, and it makes
  // them dynamic so that the push can move them.
  EnableRagdoll();
  if (_mainBone) _mainBone->AddForce(AwayFrom(origin) * force, eng::ForceMode::VelocityChange);
}

// Only adds the push and does not let the body go; that is left to EnableRagdoll. As a velocity
// change it ignores mass, so force is the upward speed gained.
void AgentRagdoll::AddUpForce(float force) {
  if (_mainBone) _mainBone->AddForce(eng::Vec3(0.f, force, 0.f), eng::ForceMode::VelocityChange);
}

void AgentRagdoll::AddVelocity(const eng::Vec3& velocity) {
  // The same change of velocity on every body, whatever its mass, moves the ragdoll as a whole
  // without pulling its limbs apart.
  for (eng::Rigidbody* rb : _ragdoll) rb->AddForce(velocity, eng::ForceMode::VelocityChange);
}

// Each body gets its own impulse: dir plus noise on each axis of up to the length of dir. For dir
// (0, 0, 2) the size is 2, so z falls between 0 and 4, and x and y between -2 and 2. Being
// impulses, they give lighter bodies more speed.
void AgentRagdoll::AddRandomVelocity(const eng::Vec3& dir) {
  const float size = glm::length(dir);
  for (eng::Rigidbody* rb : _ragdoll) {
    const eng::Vec3 r(eng::Random::Range(-1.f, 1.f), eng::Random::Range(-1.f, 1.f), eng::Random::Range(-1.f, 1.f));
    rb->AddForce(dir + r * size, eng::ForceMode::Impulse);
  }
}

void AgentRagdoll::SetVelocityZero() {
  for (eng::Rigidbody* rb : _ragdoll) {
    rb->SetVelocity(eng::Vec3(0.f));
    rb->SetAngularVelocity(eng::Vec3(0.f));
  }
}

// The death that came first may have started the blend; EnableRagdoll ends it before the head is
// pushed. With no hero target the body is still let go, only without the push.
void AgentRagdoll::HeadshotThrow() {
  EnableRagdoll();
  if (_hitReaction) _hitReaction->SetActive(false);
  const eng::Transform* target = _hero ? _hero->TargetForEnemies() : nullptr;
  const float force = _ragdollConfig ? _ragdollConfig->ThrowHeadForce : 0.f;
  if (_headBone && target) _headBone->AddForce(AwayFrom(target->GetPosition()) * force, eng::ForceMode::VelocityChange);
}

}  // namespace game
