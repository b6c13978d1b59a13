/*
 * Each fixed step compares the wanted velocity with the body's own, both in the body's local
 * frame, and applies a capped acceleration to close the gap. It then turns the body toward its
 * motion and strips everything but yaw from spin and rotation. The motion vector set from outside
 * persists between steps until it is replaced. Without a rigidbody or a config the step does
 * nothing.
 */
#include "game/prototype/StickmanMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/prototype/Configs.h"

namespace game::proto {
namespace {
// Caps the size and keeps the sign: Limit(-8, 5) is -5. The sign of the limit itself does not
// matter.
float Limit(float wanted, float limit) { return std::copysign(std::min(std::abs(limit), std::abs(wanted)), wanted); }
// Yaw is measured from +Z toward +X, so (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
float YawOf(const eng::Vec3& dir) { return std::atan2(dir.x, dir.z) * eng::kRad2Deg; }
}  // namespace

void StickmanMover::Describe(eng::Fields& f) {
  f.Field("rigidbody", _rigidbody);
  f.Field("debugMode", _debugMode);
  f.Field("debugRotSmoothFast", _debugRotSmoothFast);
  f.Field("debugRotSmoothSlow", _debugRotSmoothSlow);
}

void StickmanMover::Inject(eng::Injector& in) { _moverConfig = in.Get<MoverConfig>(); }

void StickmanMover::OnCreate() {
  if (!_rigidbody) _rigidbody = GetComponent<eng::Rigidbody>();
  _targetLookDir = GetTransform()->Forward();
}

void StickmanMover::SetMotionVector(const eng::Vec3& v) {
  _motionVector = v;
  _motionMagnitude = glm::length(v);
}

eng::Vec3 StickmanMover::Velocity() const {
  const eng::Rigidbody* body = _rigidbody.Get();
  return body ? body->GetVelocity() : eng::Vec3(0.f);
}

eng::Vec3 StickmanMover::LimitedAcceleration(const eng::Vec3& d, float dt, const MoverConfig& c) {
  // The acceleration that would close the whole gap in one step. dt must be above zero, which
  // OnFixedStep checks before it calls Move.
  const eng::Vec3 wanted = d / dt;
  // Vertical: at most half of the vertical difference's size, whichever way it points.
  return {Limit(wanted.x, c.Friction), Limit(wanted.y, 0.5f * std::abs(d.y)), Limit(wanted.z, d.z < 0.f ? c.Deceleration : c.Acceleration)};
}

void StickmanMover::OnFixedStep() {
  eng::Rigidbody* body = _rigidbody.Get();
  if (!body || !_moverConfig) return;
  const float dt = eng::Time::FixedDeltaTime();
  if (_enabled && dt > 0.f) {
    if (_motionMagnitude > 0.01f) _targetLookDir = _motionVector / _motionMagnitude;
    Move(dt);
    Rotate(dt);
  }
  const eng::Vec3 spin = body->GetAngularVelocity();
  body->SetAngularVelocity({0.f, spin.y, 0.f});
  const float yaw = GetTransform()->GetEulerAngles().y;
  GetTransform()->SetRotation(eng::EulerToQuat({0.f, yaw, 0.f}));
}

void StickmanMover::Move(float dt) {
  eng::Rigidbody* body = _rigidbody.Get();
  const eng::Transform* t = GetTransform();
  // Both velocities go into the local frame because the caps differ by axis: sideways uses
  // Friction, while forward and back use Acceleration and Deceleration.
  const eng::Vec3 target = t->InverseTransformDirection(_motionVector * _moverConfig->MoveSpeed);
  const eng::Vec3 current = t->InverseTransformDirection(body->GetVelocity());
  const eng::Vec3 accel = LimitedAcceleration(target - current, dt, *_moverConfig);
  body->AddRelativeForce(accel, eng::ForceMode::Acceleration);
}

void StickmanMover::Rotate(float dt) {
  if (_motionMagnitude <= 0.01f) return;
  const float slow = _debugMode ? _debugRotSmoothSlow : _moverConfig->RotationSmoothTimeSlow;
  const float fast = _debugMode ? _debugRotSmoothFast : _moverConfig->RotationSmoothTimeFast;
  // Stronger input turns faster. With the debug times 0.3 slow and 0.1 fast, a motion of length
  // 0.5 gives 0.3 - 0.2 * 0.5 = 0.2; lengths above 1 count as 1.
  const float smooth = slow + (fast - slow) * eng::Clamp01(glm::length(_motionVector));
  const float yaw = GetTransform()->GetEulerAngles().y;
  const float next = eng::SmoothDampAngle(yaw, YawOf(_targetLookDir), _rotationVelocity, smooth, 10000.f, dt);
  const eng::Quat q = eng::EulerToQuat({0.f, next, 0.f});
  _rigidbody.Get()->MoveRotation(q);
  // OnFixedStep reads the transform's yaw right after this and writes it back, so the new rotation
  // has to be there already.
  GetTransform()->SetRotation(q);
}

void StickmanMover::HandleKill() {
  Disable();
  if (eng::Rigidbody* body = _rigidbody.Get()) body->SetKinematic(true);
}

}  // namespace game::proto
