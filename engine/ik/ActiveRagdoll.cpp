/*
 * Makes a ragdoll's bodies chase the animated pose by setting their velocities, with separate
 * strengths for turning (muscle) and for position (pin). Drive computes those velocities for one
 * step; Advance moves the blend and death fades on and passes the mapping weights to the ragdoll.
 * Both first call SyncMuscles, which ties each part to a muscle by bone name. The mode, state and
 * per-muscle weights meet in the Effective functions and in Advance.
 */
#include "engine/ik/ActiveRagdoll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ik/Ragdoll.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// The angular velocity (radians per second) that turns `from` onto `to` in dt.
Vec3 TurnRate(const Quat& from, const Quat& to, float dt) {
  Quat d = to * glm::inverse(from);
  // A quaternion and its negative are the same rotation; a non-negative w picks the shorter way,
  // so 270 degrees becomes 90 the other way.
  if (d.w < 0.f) d = -d;
  const Vec3 v(d.x, d.y, d.z);
  const float s = glm::length(v);
  if (s < 1e-7f) return Vec3(0.f);
  const float angle = 2.f * std::atan2(s, d.w);
  // v / s is the unit axis. A 90 degree turn in 0.02 s has angle 1.571, giving about 78.5 radians
  // per second.
  return v * (angle / (s * dt));
}

// q advanced by the angular velocity w (radians per second) over dt.
Quat Integrate(const Quat& q, const Vec3& w, float dt) {
  const float rate = glm::length(w);
  // Also keeps a zero rate from dividing the axis below.
  if (rate * dt < 1e-7f) return q;
  return glm::normalize(glm::angleAxis(rate * dt, w / rate) * q);
}

}  // namespace

void ActiveRagdoll::Muscle::Describe(Fields& f) {
  f.Field("bone", Bone);
  f.Field("muscleWeight", MuscleWeight);
  f.Field("pinWeight", PinWeight);
  f.Field("mappingWeight", MappingWeight);
}

void ActiveRagdoll::SetMappingWeight(float w) { _mappingWeight = Clamp01(w); }
void ActiveRagdoll::SetMuscleWeight(float w) { _muscleWeight = Clamp01(w); }
void ActiveRagdoll::SetPinWeight(float w) { _pinWeight = Clamp01(w); }

Ragdoll* ActiveRagdoll::GetRagdoll() const {
  // The object is checked too: a copied controller starts with its original's handle.
  if (Ragdoll* r = _ragdoll.Get(); r && r->GetGameObject() == GetGameObject()) return r;
  Ragdoll* r = GetGameObject()->GetComponent<Ragdoll>();
  _ragdoll = r;
  return r;
}

void ActiveRagdoll::SetMode(Mode mode) {
  // The blend restarts only on entering Active, so repeating the call does not make the mapping
  // drop back to zero.
  if (mode == Mode::Active && _mode != Mode::Active) _modeBlend = BlendTime > 0.f ? 0.f : 1.f;
  if (mode == Mode::Kinematic) _modeBlend = 0.f;
  _mode = mode;
  if (Ragdoll* r = GetRagdoll()) {
    if (mode == Mode::Active && !r->IsBuilt()) r->Build();
    r->SetMode(mode == Mode::Active ? Ragdoll::Mode::Dynamic : Ragdoll::Mode::Kinematic);
  }
}

// Death forces Active mode. With OwnDeathFade and a positive KillDuration the weights are left for
// Advance to fade; without OwnDeathFade they stay at 1. Leaving Dead restores both at once but
// keeps the mode.
void ActiveRagdoll::SetState(State state) {
  _state = state;
  if (state == State::Dead) {
    SetMode(Mode::Active);
    if (!OwnDeathFade) {
      _stateMuscle = _statePin = 1.f;
    } else if (KillDuration <= 0.f) {
      _stateMuscle = DeadMuscleWeight;
      _statePin = 0.f;
    }
  } else {
    _stateMuscle = _statePin = 1.f;
  }
}

void ActiveRagdoll::SyncMuscles() {
  const Ragdoll* r = GetRagdoll();
  const size_t n = r ? r->PartCount() : 0;
  // Only a changed part count triggers a rebuild here, which is why OnEnable empties the map.
  if (_partMuscle.size() == n) return;
  _partMuscle.assign(n, -1);
  for (size_t i = 0; i < n; ++i) {
    const Rigidbody* rb = r->GetPart(i).Body.Get();
    if (!rb) continue;
    const std::string& bone = rb->GetGameObject()->GetName();
    auto it = std::find_if(_muscles.begin(), _muscles.end(), [&](const Muscle& m) { return m.Bone == bone; });
    if (it == _muscles.end()) {
      // This can move the whole list, so the iterator is taken again, the map stores indices, and
      // pointers from an earlier FindMuscle may no longer hold.
      _muscles.push_back(Muscle{bone});
      it = _muscles.end() - 1;
    }
    _partMuscle[i] = static_cast<int>(it - _muscles.begin());
  }
}

ActiveRagdoll::Muscle* ActiveRagdoll::FindMuscle(std::string_view bone) {
  SyncMuscles();
  for (Muscle& m : _muscles)
    if (m.Bone == bone) return &m;
  return nullptr;
}

// The three factors multiply: 0.5 overall, 0.8 for the muscle and 1 for the state give 0.4. A part
// with no muscle counts as 1.
float ActiveRagdoll::EffectiveMuscleWeight(size_t part) const {
  const int m = part < _partMuscle.size() ? _partMuscle[part] : -1;
  const float own = m >= 0 ? _muscles[static_cast<size_t>(m)].MuscleWeight : 1.f;
  return Clamp01(_muscleWeight * Clamp01(own) * _stateMuscle);
}

float ActiveRagdoll::EffectivePinWeight(size_t part) const {
  const int m = part < _partMuscle.size() ? _partMuscle[part] : -1;
  const float own = m >= 0 ? _muscles[static_cast<size_t>(m)].PinWeight : 1.f;
  return Clamp01(_pinWeight * Clamp01(own) * _statePin);
}

// Needs parents listed before their children, because a child reads next[p] in the same pass. Run
// it before the physics step, with that step's dt.
void ActiveRagdoll::Drive(float dt) {
  Ragdoll* r = GetRagdoll();
  if (!r || dt <= 0.f) return;
  SyncMuscles();
  const Vec3 gravity = Physics::GetGravity();
  const size_t n = r->PartCount();
  // Each body's rotation at the end of this step, as driven: children aim relative to
  // where their parent is going, not where it was.
  thread_local std::vector<Quat> next;
  next.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Ragdoll::Part& part = r->GetPart(i);
    Rigidbody* rb = part.Body.Get();
    if (!rb) continue;
    if (rb->IsKinematic()) {
      // Kinematic bodies are not driven, but their children still need a rotation to aim from.
      next[i] = rb->GetRotation();
      continue;
    }
    const float muscle = EffectiveMuscleWeight(i);
    const float pin = EffectivePinWeight(i);
    const Quat rot = rb->GetRotation();
    const Quat animRot = r->TargetRotation(i);
    Vec3 w = rb->GetAngularVelocity() * kDeg2Rad;

    float turn = muscle;
    Quat goal = animRot;
    if (part.Parent >= 0) {
      const size_t p = static_cast<size_t>(part.Parent);
      // Keeps the animated angle between parent and child. About one axis, with targets of 30 and
      // 50 degrees and a parent that will reach only 10, the child aims for 30.
      goal = next[p] * (glm::inverse(r->TargetRotation(p)) * animRot);
    } else {
      turn = muscle * pin;  // the root has no parent to pull against: only pinned in the world
    }
    if (turn > 0.f) {
      // Closes that share of the gap: at turn 0.25, a rate of 2 with 10 needed becomes 4.
      w += (TurnRate(rot, goal, dt) - w) * turn;
      rb->SetAngularVelocity(w * kRad2Deg);
    }
    // Done even when turn is 0, so children follow where a limp parent is really heading.
    next[i] = Integrate(rot, w, dt);

    if (pin > 0.f) {
      const Vec3 com = rb->GetWorldCenterOfMass();
      // Centres of mass are compared, with the local offset turned by the animated rotation, so
      // the goal is where the centre would lie in the target pose.
      const Vec3 goalCom = r->TargetPosition(i) + animRot * rb->GetCenterOfMass();
      Vec3 v = (goalCom - com) / dt;
      // The step adds gravity before it moves the body.
      if (rb->GetUseGravity()) v -= gravity * dt;
      const Vec3 now = rb->GetVelocity();
      rb->SetVelocity(now + (v - now) * pin);
    }
  }
}

void ActiveRagdoll::Advance(float dt) {
  Ragdoll* r = GetRagdoll();
  if (!r) return;
  SyncMuscles();
  if (_mode == Mode::Active) {
    // With BlendTime 0.5 and dt 0.02 each call adds 0.04, so the full blend takes 25 calls.
    _modeBlend = BlendTime > 0.f ? std::min(1.f, _modeBlend + dt / BlendTime) : 1.f;
  }
  if (_state == State::Dead && OwnDeathFade && KillDuration > 0.f) {
    const float step = dt / KillDuration;
    // The step is sized for a full 1 to 0 fade: a muscle going to 0.3 arrives after 0.7 of
    // KillDuration, while the pin takes all of it.
    _stateMuscle = MoveTowards(_stateMuscle, DeadMuscleWeight, step);
    _statePin = MoveTowards(_statePin, 0.f, step);
  }
  r->SetMappingWeight(_mappingWeight * _modeBlend);
  // Rewritten on each call, so a mapping weight set directly on a part does not last; set it on
  // the muscle.
  for (size_t i = 0; i < r->PartCount() && i < _partMuscle.size(); ++i)
    if (_partMuscle[i] >= 0) r->GetPart(i).MappingWeight = _muscles[static_cast<size_t>(_partMuscle[i])].MappingWeight;
}

void ActiveRagdoll::OnEnable() {
  if (Ragdoll* r = GetRagdoll()) r->_controller = this;
  _partMuscle.clear();
}

void ActiveRagdoll::OnDisable() {
  // Lets go only if this is still the registered controller, so one that took over since is not
  // cut off.
  if (Ragdoll* r = GetRagdoll(); r && r->_controller == this) {
    r->_controller = nullptr;
    r->SetMappingWeight(1.f);
  }
}

void ActiveRagdoll::Describe(Fields& f) {
  f.Field("blendTime", BlendTime);
  f.Field("killDuration", KillDuration);
  f.Field("deadMuscleWeight", DeadMuscleWeight);
  f.Field("ownDeathFade", OwnDeathFade);
  f.Field("mappingWeight", _mappingWeight);
  f.Field("muscleWeight", _muscleWeight);
  f.Field("pinWeight", _pinWeight);
  f.Field("mode", _mode);
  f.Field("muscles", _muscles);
}

}  // namespace eng
