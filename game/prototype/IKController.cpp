/*
 * Poses a character's body and arms on top of the animated pose and fades the solvers' weights in
 * and out. Setters choose targets and start blends; a blend writes its value into the solvers
 * through an apply function, and OnLateUpdate then runs the solvers with whatever weights stand at
 * that moment. Aiming is one value from 0 to 1 that ApplyAim spreads over several solvers. Death
 * takes over that value's slot, fades the weights to 0 and finally stops the grounder and body
 * solvers. Solvers and configs are tested before use, so a character may lack some of them.
 */
#include "game/prototype/IKController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/GrounderIK.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"
#include "game/prototype/Configs.h"
#include "game/prototype/Layers.h"

namespace game::proto {

// Copies only the setup: the solver and hand handles, offsets and bend weights. Configs, the aim
// and death flags and the blend slots start at their defaults, because a running tween holds the
// address of a slot in the object that started it. A copy therefore needs its own SetConfigs and
// OnCreate.
IKController::IKController(const IKController& o)
    : eng::Component(o), LeftHandPositionOffset(o.LeftHandPositionOffset), LeftHandRotationOffset(o.LeftHandRotationOffset),
      RightArmBendWeight(o.RightArmBendWeight), LeftArmBendWeight(o.LeftArmBendWeight), _bodyIK(o._bodyIK), _aimIK(o._aimIK),
      _defaultLeftArmLimb(o._defaultLeftArmLimb), _aimLeftArmLimb(o._aimLeftArmLimb), _leftHand(o._leftHand), _rightHand(o._rightHand),
      _grounderIK(o._grounderIK), _lookAtIK(o._lookAtIK) {}

void IKController::Describe(eng::Fields& f) {
  f.Field("bodyIK", _bodyIK);
  f.Field("aimIK", _aimIK);
  f.Field("defaultLeftArmLimb", _defaultLeftArmLimb);
  f.Field("aimLeftArmLimb", _aimLeftArmLimb);
  f.Field("leftHand", _leftHand);
  f.Field("rightHand", _rightHand);
  f.Field("grounderIK", _grounderIK);
  f.Field("lookAtIK", _lookAtIK);
  f.Field("leftHandPositionOffset", LeftHandPositionOffset);
  f.Field("leftHandRotationOffset", LeftHandRotationOffset);
  f.Field("rightArmBendWeight", RightArmBendWeight);
  f.Field("leftArmBendWeight", LeftArmBendWeight);
}

void IKController::Inject(eng::Injector& in) { SetConfigs(*in.Get<MoverConfig>(), *in.Get<EnemiesConfig>(), *in.Get<HeroConfig>()); }

// Keeps pointers, not copies, so the three configs must outlive this component. Until this has
// run, the blends that read a config use a duration of 0.
void IKController::SetConfigs(const MoverConfig& mover, const EnemiesConfig& enemies, const HeroConfig& hero) {
  _moverConfig = &mover;
  _enemiesConfig = &enemies;
  _heroConfig = &hero;
}

void IKController::OnCreate() {
  for (eng::Component* solver : std::initializer_list<eng::Component*>{_aimIK.Get(), _defaultLeftArmLimb.Get(), _aimLeftArmLimb.Get(), _lookAtIK.Get()})
    if (solver) solver->SetEnabled(false);
  if (eng::AimIK* aim = _aimIK.Get()) {
    aim->Weight = 0.f;
    aim->PoleWeight = 0.f;
  }
  if (eng::FullBodyBipedIK* body = _bodyIK.Get()) body->SetEnabled(false);
  if (eng::GrounderIK* grounder = _grounderIK.Get()) {
    grounder->SetEnabled(false);
    // The grounder names its own full-body solver, which need not be the one in _bodyIK, so it is
    // switched off separately.
    if (eng::FullBodyBipedIK* body = grounder->FullBody.Get()) body->SetEnabled(false);
    // A height function set beforehand is kept. The default one casts from 1 above the point down
    // over a length of 2, so it finds ground up to 1 above or below: for a point at y 0.3 it
    // searches from 1.3 to -0.7. On a miss it returns false and leaves height untouched.
    if (!grounder->GroundHeight) {
      grounder->GroundHeight = [](const eng::Vec3& p, float& height) {
        eng::RaycastHit hit;
        if (!eng::PhysicsWorld::Get().Raycast(p + eng::Vec3(0, 1, 0), eng::Vec3(0, -1, 0), 2.f, Layers::Mask({Layers::Default, Layers::NavMesh}), hit))
          return false;
        height = hit.Point.y;
        return true;
      };
    }
  }
  // The aim weight was just set to 0, so without an aim request this blends from 0 to 0. It still
  // matters: the first apply gives the default left-arm limb weight 1 and the aim limb 0.
  UpdateAimIKState();
}

void IKController::OnLateUpdate() {
  eng::Transform* left = _leftHand.Get();
  eng::Transform* right = _rightHand.Get();
  if (left && right) {
    // Taken before any solver runs, while both hands still have the pose they entered this step
    // with. Measured after the right arm has been solved, the original grip between the hands
    // would be lost.
    _leftHandPosRelToRight = right->InverseTransformPoint(left->GetPosition());
    _leftHandRotRelToRight = glm::inverse(right->GetRotation()) * left->GetRotation();
  }
  if (!_bodySolversOff) {
    // Either the grounder or the body solver is run from here, not both; _bodyIK is solved
    // directly only when there is no grounder.
    if (eng::GrounderIK* grounder = _grounderIK.Get()) grounder->Solve();
    else if (eng::FullBodyBipedIK* body = _bodyIK.Get()) body->Solve();
  }
  if (eng::LookAtIK* look = _lookAtIK.Get()) look->Solve();
  if (eng::AimIK* aim = _aimIK.Get()) aim->Solve();
  if (eng::LimbIK* limb = _defaultLeftArmLimb.Get()) {
    if (left && right) {
      // Rebuilds the left hand's goal from the right hand as the solvers above have left it. If
      // the left hand was 0.3 along the right hand's z axis, it is again 0.3 along that axis
      // wherever the right hand went, plus the offset, which is in the right hand's space too.
      // Without both hands, the limb solves with the goal it already had.
      limb->IKPosition = right->TransformPoint(_leftHandPosRelToRight + LeftHandPositionOffset);
      limb->IKRotation = right->GetRotation() * eng::EulerToQuat(LeftHandRotationOffset) * _leftHandRotRelToRight;
    }
    limb->Solve();
  }
  if (eng::LimbIK* limb = _aimLeftArmLimb.Get()) limb->Solve();
}

bool IKController::IsBlending(Blend kind) const { return _slots[static_cast<int>(kind)].Tween.IsAlive(); }

// Replaces the running blend of this kind with a linear one. The start value is applied at once,
// before the tween's first step, so the solvers match the slot even if they run earlier than the
// tween. The tween keeps the slot's address, and apply may hold this object, hence the link to the
// game object.
void IKController::StartBlend(Blend kind, float from, float to, float duration, std::function<void(float)> apply,
                              std::function<void()> onDone) {
  Slot& slot = _slots[static_cast<int>(kind)];
  slot.Tween.Kill();
  slot.Value = from;
  apply(from);
  slot.Tween = eng::tween::To<float>([&slot] { return slot.Value; },
                                     [&slot, apply](const float& v) {
                                       slot.Value = v;
                                       apply(v);
                                     },
                                     to, duration)
                   .SetEase(eng::Ease::Linear)
                   .SetLink(GetGameObject())
                   .OnComplete([&slot, onDone = std::move(onDone)] {
                     // The callback is copied to a local first, since clearing the slot may
                     // release the tween that owns this closure. The slot is cleared before the
                     // call so that a blend started by the callback in the same slot is not wiped
                     // out.
                     const auto done = onDone;
                     slot.Tween = eng::Tween();
                     if (done) done();
                   });
}

// Spreads one aim value over the solvers. At v = 0.25 the aim limb has 0.25 and the default limb
// 0.75, so the left arm passes from one to the other with a sum of 1; after death both get 0.
// Effector and bend weights are touched only where a target or goal is set. A LeftArmBendWeight of
// 1.5 counts as 1.
void IKController::ApplyAim(float v) {
  if (eng::AimIK* aim = _aimIK.Get()) {
    aim->Weight = v;
    aim->PoleWeight = v;
  }
  if (eng::LookAtIK* look = _lookAtIK.Get()) {
    look->HeadWeight = v;
    look->BodyWeight = 0.8f * v;
  }
  if (eng::FullBodyBipedIK* body = _bodyIK.Get()) {
    if (body->RightArm.Effector.Target) {
      body->RightArm.Effector.PositionWeight = v;
      body->RightArm.Effector.RotationWeight = v;
    }
    if (body->LeftArm.Bend.BendGoal) body->LeftArm.Bend.Weight = eng::Clamp01(LeftArmBendWeight) * v;
    if (body->RightArm.Bend.BendGoal) body->RightArm.Bend.Weight = eng::Clamp01(RightArmBendWeight) * v;
  }
  if (eng::LimbIK* limb = _aimLeftArmLimb.Get()) limb->PositionWeight = limb->RotationWeight = _isDead ? 0.f : v;
  if (eng::LimbIK* limb = _defaultLeftArmLimb.Get()) limb->PositionWeight = limb->RotationWeight = _isDead ? 0.f : 1.f - v;
}

void IKController::UpdateAimIKState() {
  eng::Log::Info("Prototype", "update ik state");
  // Starting from the weight in force lets a reversed aim turn back without a jump: stopped at
  // 0.4, it goes from 0.4 to 0, though over the full transition time. Without an aim solver, the
  // slot's last value stands in.
  const float from = _aimIK ? _aimIK.Get()->Weight : _slots[static_cast<int>(Blend::Aim)].Value;
  const float duration = _moverConfig ? _moverConfig->AimIKTransitionTime : 0.f;
  StartBlend(Blend::Aim, from, _isAim ? 1.f : 0.f, duration, [this](float v) { ApplyAim(v); });
}

// The request is recorded even after death, but starts no blend then, as that would kill the fade
// running in the aim slot.
void IKController::SetAimState(bool on) {
  _isAim = on;
  if (!_isDead) UpdateAimIKState();
}

void IKController::SetAimTarget(eng::Transform* t) {
  if (eng::AimIK* aim = _aimIK.Get()) aim->Target = t;
  if (eng::LookAtIK* look = _lookAtIK.Get()) look->Target = t;
}

void IKController::SetAimIKTransform(eng::Transform* t) {
  if (eng::AimIK* aim = _aimIK.Get()) aim->AimTransform = t;
}

void IKController::SetDefaultLeftHandLimbTarget(eng::Transform* t) {
  if (eng::LimbIK* limb = _defaultLeftArmLimb.Get()) limb->Target = t;
}

void IKController::SetAimLeftHandLimbTarget(eng::Transform* t) {
  if (eng::LimbIK* limb = _aimLeftArmLimb.Get()) limb->Target = t;
}

void IKController::SetLeftHandEffectorTarget(eng::Transform* t) {
  if (eng::FullBodyBipedIK* body = _bodyIK.Get()) body->LeftArm.Effector.Target = t;
}

void IKController::SetRightHandEffectorTarget(eng::Transform* t) {
  if (eng::FullBodyBipedIK* body = _bodyIK.Get()) body->RightArm.Effector.Target = t;
}

void IKController::SetLeftHandLimbState(bool defaultOn, bool aimOn) {
  const float duration = _enemiesConfig ? _enemiesConfig->LeftHandLimbTransitionTime : 0.f;
  auto blendLimb = [&](Blend kind, eng::LimbIK* limb, bool on) {
    if (!limb) return;
    // The blend outlives this call, so it holds a handle and asks it again on each step; once the
    // limb is gone, the step does nothing.
    eng::Handle<eng::LimbIK> handle(limb);
    StartBlend(kind, limb->PositionWeight, on ? 1.f : 0.f, duration, [handle](float v) {
      if (eng::LimbIK* l = handle.Get()) l->PositionWeight = l->RotationWeight = v;
    });
  };
  blendLimb(Blend::DefaultLimb, _defaultLeftArmLimb.Get(), defaultOn);
  blendLimb(Blend::AimLimb, _aimLeftArmLimb.Get(), aimOn);
}

void IKController::SetHandsEffectorsState(bool on) {
  eng::FullBodyBipedIK* body = _bodyIK.Get();
  if (!body) return;
  eng::Handle<eng::FullBodyBipedIK> handle(body);
  auto blendHand = [&](Blend kind, bool left) {
    eng::FbbEffector& effector = left ? body->LeftArm.Effector : body->RightArm.Effector;
    // The position weight is the start for both weights, so a rotation weight that differed takes
    // its value on the first apply.
    StartBlend(kind, effector.PositionWeight, on ? 1.f : 0.f, 0.5f, [handle, left](float v) {
      if (eng::FullBodyBipedIK* b = handle.Get()) {
        eng::FbbEffector& e = left ? b->LeftArm.Effector : b->RightArm.Effector;
        e.PositionWeight = e.RotationWeight = v;
      }
    });
  };
  blendHand(Blend::LeftHandEffector, true);
  blendHand(Blend::RightHandEffector, false);
}

// Writes the death fade, which runs from 1 down to 0, into the solvers directly. The look-at body
// gets half the head's share, so v = 0.5 gives head 0.5 and body 0.25.
void IKController::ApplyDeath(float v) {
  if (eng::GrounderIK* grounder = _grounderIK.Get()) grounder->Weight = v;
  if (eng::FullBodyBipedIK* body = _bodyIK.Get()) body->Weight = v;
  for (eng::LimbIK* limb : {_defaultLeftArmLimb.Get(), _aimLeftArmLimb.Get()})
    if (limb) limb->PositionWeight = limb->RotationWeight = limb->MaintainRotationWeight = limb->BendModifierWeight = v;
  if (eng::AimIK* aim = _aimIK.Get()) aim->Weight = aim->PoleWeight = v;
  if (eng::LookAtIK* look = _lookAtIK.Get()) {
    look->HeadWeight = v;
    look->BodyWeight = 0.5f * v;
  }
}

// Ends aiming for good: nothing in this class clears _isDead or _bodySolversOff again. The body
// solvers keep running during the fade so that the pose relaxes gradually, and are cut off only by
// the completion callback. Look-at, aim and the limbs are still solved afterwards, with the
// weights the fade left.
void IKController::HandleDeath() {
  eng::Log::Info("Prototype", "update dead state");
  _slots[static_cast<int>(Blend::Aim)].Tween.Kill();
  _slots[static_cast<int>(Blend::Aim)].Tween = eng::Tween();
  _isDead = true;
  const float duration = _enemiesConfig ? _enemiesConfig->IKDisablingDuration : 0.f;
  // The fade has no slot of its own: it takes the aim slot it replaces.
  StartBlend(Blend::Aim, 1.f, 0.f, duration, [this](float v) { ApplyDeath(v); }, [this] { _bodySolversOff = true; });
}

}  // namespace game::proto
