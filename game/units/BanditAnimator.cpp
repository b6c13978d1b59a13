/*
 * Chooses a soldier's animations from its settings, its type and its live state. OnStart runs its
 * setup once: it swaps in override clips, gives the left hand its target, mirrors the brain's
 * state into flags and builds a list of animations that watch those flags and the shared agent
 * state. Each animation change then comes back through OnAnimationStarted, which fades the hands'
 * IK weights. Apart from that list, OnUpdate feeds the measured speed to the animator every frame.
 */
#include "game/units/BanditAnimator.h"

#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ik/LimbIK.h"
#include "engine/tween/Tweens.h"
#include "game/config/AgentConfig.h"
#include "game/config/AnimationConfig.h"
#include "game/gameplay/IWeapon.h"
#include "game/units/AgentState.h"
#include "game/units/BanditAi.h"
#include "game/units/EnemyBrainBase.h"
#include "game/units/IEnemyWeapons.h"
#include "game/units/UnitHealth.h"

namespace game {

namespace {
constexpr int kAdditionalLayer = 2;
constexpr float kAdditionalLayerSeconds = 0.5f;

// Covers every death that BuildPriorities can choose. A new death animation has to be added here
// too, or HandsFor would keep the left hand on the weapon.
bool IsDeath(std::string_view anim) {
  return anim == BanditAnimator::AN_Die || anim == BanditAnimator::AN_Die1 || anim == BanditAnimator::AN_Die2 ||
         anim == BanditAnimator::AN_CrouchDeath;
}
}  // namespace

void BanditAnimator::Inject(eng::Injector& in) {
  AgentAnimator::Inject(in);
  _brain = in.TryGet<EnemyBrainBase>();
  _agentState = in.Get<AgentState>();
  _unitHealth = in.Get<UnitHealth>();
  _enemyWeapons = in.TryGet<IEnemyWeapons>();
  _banditAi = in.Get<BanditAi>();
  // The type is optional; _enemyType keeps its default when none is bound.
  if (const EEnemyType* type = in.TryGet<EEnemyType>()) _enemyType = *type;
  _agentConfig = in.TryGet<AgentConfig>();
}

void BanditAnimator::OnStart() {
  if (_built || !_banditAi) return;  // built once, and only inside a soldier's scope
  _built = true;
  if (_animator) {
    auto& library = eng::Engine::Get().GetSubsystem<eng::AnimationLibrary>();
    // A name the library has no clip for leaves the state with its own clip.
    if (!_banditAi->IdleOverride.empty())
      if (eng::ClipPtr clip = library.GetClip(_banditAi->IdleOverride)) _animator->SetStateClipOverride(AN_RifleIdle, clip);
    if (!_banditAi->ShudderOverride.empty())
      if (eng::ClipPtr clip = library.GetClip(_banditAi->ShudderOverride)) _animator->SetStateClipOverride(AN_Shudder, clip);
  }
  if (eng::LimbIK* left = _leftHandIk.Get()) {
    IWeapon* weapon = _enemyWeapons ? _enemyWeapons->Current() : nullptr;
    if (weapon && weapon->LeftHandIkTarget()) left->Target = weapon->LeftHandIkTarget();
    // This authored weight is what the left hand returns to after a release. It has to be read
    // before a fade can change it, hence before the subscription to animation changes.
    _startLeftHandWeight = left->PositionWeight;
  }
  if (_brain)
    _lifetimeDisposables += _brain->State().Subscribe([this](const EEnemyState& s) {
      _inGetInCar.SetValue(s == EEnemyState::GetInCar);
      _inShudder.SetValue(s == EEnemyState::Shudder);
      _inIdle2.SetValue(s == EEnemyState::Idle2);
    });
  // Subscribed ahead of BuildPriorities, so an animation started while the list is built also sets
  // the hands.
  _lifetimeDisposables += OnAnimationChange.Subscribe([this](const AnimationChange& c) { OnAnimationStarted(c); });
  BuildPriorities();
}

// Adds entries from the most urgent to the least: death, getting into a car, shudder, walking,
// firing, aiming and the idles. Loops are given the address of the flag they watch, so those flags
// must stay in place as long as the list is used. The last loop has no flag and is what remains
// when no other applies.
void BanditAnimator::BuildPriorities() {
  const BanditAi& ai = *_banditAi;
  const float loop = _animConfig ? _animConfig->TransitionDuration : 0.f;
  const float crouch = _animConfig ? _animConfig->CrouchDuration : 0.f;
  std::string death = std::string(ai.Sit ? AN_CrouchDeath : AN_Die);
  if (!ai.Sit) {
    static constexpr std::string_view kDeaths[] = {AN_Die, AN_Die1, AN_Die2};
    // Drawn once, while the list is built, so the soldier's death is settled long before it dies.
    // The bounds must match the array, whose indices are 0 to 2.
    death = std::string(kDeaths[eng::Random::Range(0, 3)]);
  }
  AddLoop(death, loop, &_unitHealth->IsDead);
  AddLoop(std::string(AN_GetInCar), loop, &_inGetInCar);
  AddLoop(std::string(AN_Shudder), loop, &_inShudder);
  // These three types walk without the rifle pose; the others use the rifle walk.
  const bool plainWalk = _enemyType == EEnemyType::CaseWorker || _enemyType == EEnemyType::Runner || _enemyType == EEnemyType::Operator;
  AddLoop(std::string(plainWalk ? AN_Walk : AN_RifleWalk), loop, &_agentState->IsMoving);
  if (ai.Lie) {
    AddShot(std::string(AN_ProneRifleFire), 0.f, _playFire);
    AddLoop(std::string(AN_ProneRifleFire0), loop, &_agentState->IsAiming);
  }
  if (ai.Sit) {
    AddShot(std::string(AN_CrouchRifleFire), 0.f, _playFire);
    AddLoop(std::string(AN_CrouchRifleFire0), crouch, &_agentState->IsAiming);
  } else {
    // The shot stands ahead of its aiming loop and has no transition time, so it cuts in at once
    // while IsAiming still holds.
    AddShot(std::string(AN_FiringRifle), 0.f, _playFire);
    AddLoop(std::string(AN_FiringRifle0), loop, &_agentState->IsAiming);
  }
  AddLoop(std::string(_enemyType == EEnemyType::Operator ? AN_OperatorIdle2 : AN_RifleIdle), loop, &_inIdle2);
  std::string_view idle = AN_RifleIdle;
  // OnStart puts the override clip behind AN_RifleIdle, so that state must be the one played. This
  // is why the test comes before SitIdle and the type.
  if (!ai.IdleOverride.empty()) {
    idle = AN_RifleIdle;
  } else if (ai.SitIdle) {
    idle = AN_CrouchRifleFire0;
  } else {
    switch (_enemyType) {
      case EEnemyType::CaseWorker:
      case EEnemyType::Runner: idle = AN_CaseIdle; break;
      case EEnemyType::Pilot: idle = AN_DriveIdle; break;
      case EEnemyType::Operator: idle = AN_OperatorIdle; break;
      default: idle = AN_RifleIdle; break;
    }
  }
  AddLoop(std::string(idle), loop);
}

// Answers whether the left and the right hand are held by IK, in that order. Pilots and the dead
// let go with both, even with ForceRightHandIK set, because that test comes first.
// AN_CrouchRifleFire on a rifleman gives {true, true}; AN_GetInCar gives {false, false} unless the
// right hand is forced.
std::pair<bool, bool> BanditAnimator::HandsFor(std::string_view anim) const {
  if (_enemyType == EEnemyType::Pilot || IsDeath(anim)) return {false, false};
  const bool left = anim != AN_GetInCar;
  const bool right = anim == AN_CrouchRifleFire || _banditAi->ForceRightHandIK;
  return {left, right};
}

// A fade starts only when a hand's wanted state differs from its last one, so going from one rifle
// animation to another leaves a running fade alone.
void BanditAnimator::OnAnimationStarted(const AnimationChange& change) {
  const auto [left, right] = HandsFor(change.first);
  if (_leftOn != left) {
    _leftOn = left;
    TweenLeftHandIkWeight(left ? _startLeftHandWeight : 0.f);
  }
  if (_rightOn != right) {
    _rightOn = right;
    TweenRightHandIkWeight(right ? _startLeftHandWeight : 0.f);
  }
}

void BanditAnimator::OnUpdate() {
  if (!_animator || !_agentConfig || !_agentState) return;
  const float speed = _agentState->NavMeshAgentSpeed();
  // Uses the speed actually measured, so the walk animation slows and stops with the body, as
  // under a move ban.
  _animator->SetFloat(PN_WalkAnimSpeed, speed * _agentConfig->MotionSpeedToWalkAnimSpeed);
  const eng::Vec2 range = _agentConfig->MotionSpeedWalkRunRange;
  // The run weight is 0 at range.x and 1 at range.y: with a range of 2 to 6, a speed of 3 gives (3
  // - 2) / (6 - 2) = 0.25. Equal ends would divide by zero, so they make a plain step at that
  // speed instead. The clamp below holds speeds outside the range at 0 or 1.
  const float run = range.y != range.x ? eng::InverseLerp(range.x, range.y, speed) : (speed >= range.y ? 1.f : 0.f);
  _animator->SetFloat(PN_RunWeight, glm::clamp(run, 0.f, 1.f));
}

void BanditAnimator::OnDestroy() {
  // The override replaces the base version, so the base's own clean-up has to be called by hand.
  AgentAnimator::OnDestroy();
  _addLayerWeightTween.Kill();
}

// Turns two named animation events into streams others can wait on. The answer tells the caller
// whether the event was taken; other names give false.
bool BanditAnimator::OnAnimationEvent(const eng::AnimationEvent& event) {
  if (event.Function == "OnEvent_ShudderAnimEnd") {
    _onShudderAnimEnd.Execute();
    return true;
  }
  if (event.Function == "OnEvent_GetInCarAnimEnd") {
    _onGetInCarAnimEnd.Execute();
    return true;
  }
  return false;
}

// Fades the extra layer from its present weight to targetWeight over half a second. The old fade
// is ended first, even if the method then returns for want of an animator or layer: index 2 exists
// only with three layers or more.
void BanditAnimator::TweenAdditionalLayerWeight(float targetWeight) {
  _addLayerWeightTween.Kill();
  eng::Animator* animator = _animator;
  if (!animator || animator->LayerCount() <= kAdditionalLayer) return;
  // Through the handle, a fade that outlives the animator reads 0 and writes nothing.
  eng::Handle<eng::Animator> target(animator);
  _addLayerWeightTween = eng::tween::To<float>([target] { return target ? target->GetLayerWeight(kAdditionalLayer) : 0.f; },
                                               [target](const float& w) {
                                                 if (eng::Animator* a = target.Get()) a->SetLayerWeight(kAdditionalLayer, w);
                                               },
                                               targetWeight, kAdditionalLayerSeconds)
                             .SetLink(this);
}

}  // namespace game
