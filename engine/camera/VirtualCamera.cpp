/*
 * Computes where a virtual camera wants the real one to be. UpdateState starts from the object's
 * own transform, then settles rotation, position, aim and noise in that order, each step building
 * on the one before, and keeps the result as the starting point for damping. Enabling puts the
 * camera in the registry that CameraBrain chooses from.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"

namespace eng {
namespace {

// Share of the remaining distance covered in dt when it should take `time` to settle.
float DampFactor(float time, float dt) {
  if (time <= 0.f || dt <= 0.f) return 1.f;
  // Exponential, so the result does not depend on the frame rate: two steps of 0.05 s cover as
  // much as one of 0.1 s. With a time of 1 s, 0.1 s covers about 37 %.
  return 1.f - std::exp(-4.6f * dt / time);  // about 99 % after `time`
}

// Smooth pseudo-random wobble in [-1, 1]: two incommensurate sines per axis.
float Wobble(double phase, float seed) {
  // The weights add up to 1, which keeps the sum within range.
  return 0.6f * static_cast<float>(std::sin(phase * 6.2831853 + seed)) +
         0.4f * static_cast<float>(std::sin(phase * 6.2831853 * 2.31 + seed * 1.7));
}

}  // namespace

// Takes a fresh stamp, which makes this the newest camera among those of equal priority.
void VirtualCamera::Touch() {
  if (Engine::Exists()) _stamp = VirtualCameraRegistry::Get().NextStamp();
}

void VirtualCamera::SetPriority(int priority) {
  // Setting the same priority again must not renew the stamp, or the camera would overtake its
  // equals.
  if (priority == _priority) return;
  _priority = priority;
  Touch();
}

void VirtualCamera::OnEnable() {
  VirtualCameraRegistry::Get().Add(this);
  Touch();
  // The next update goes straight to its target instead of gliding from a state left over from
  // before the camera was disabled.
  _snap = true;
}

void VirtualCamera::OnDisable() {
  if (Engine::Exists()) VirtualCameraRegistry::Get().Remove(this);
}

const CameraState& VirtualCamera::UpdateState(float dt, float aspect) {
  const Transform* own = GetTransform();
  CameraState desired;
  desired.FieldOfView = _fieldOfView;
  desired.Rotation = own->GetRotation();
  desired.Position = own->GetPosition();
  const Transform* follow = _follow.Get();
  const Transform* lookAt = _lookAt.Get();

  // Rotation first: the framing body places the camera by the rotation it ends up with.
  const bool followRotation = FollowRotation && follow;
  if (followRotation) {
    const Quat wanted = follow->GetRotation();
    desired.Rotation = _hasState && !_snap ? glm::slerp(_state.Rotation, wanted, DampFactor(RotationDamping, dt)) : wanted;
  }

  if (_body == CameraBody::Framing && follow) {
    // Put the target at (ScreenX, ScreenY) at CameraDistance in front, keeping the rotation.
    const float tanHalf = std::tan(0.5f * _fieldOfView * kDeg2Rad);
    // The target's offset in camera space. At distance 10 with a 60 degree lens the view's half
    // height is about 5.77, so a ScreenY of 0.75 gives 2.89, halfway from centre to edge. Width is
    // scaled by aspect.
    const Vec3 local((ScreenX - 0.5f) * 2.f * CameraDistance * tanHalf * aspect, (ScreenY - 0.5f) * 2.f * CameraDistance * tanHalf,
                     CameraDistance);
    const Vec3 target = follow->GetPosition() - desired.Rotation * local;
    if (_hasState && !_snap) {
      // Damping per camera-space axis.
      const Vec3 deltaLocal = glm::inverse(desired.Rotation) * (target - _state.Position);
      const Vec3 step(deltaLocal.x * DampFactor(Damping.x, dt), deltaLocal.y * DampFactor(Damping.y, dt),
                      deltaLocal.z * DampFactor(Damping.z, dt));
      desired.Position = _state.Position + desired.Rotation * step;
    } else {
      desired.Position = target;
    }
  } else if (_body == CameraBody::Orbital && follow) {
    // The offset turns with HeadingAxis only, not with the target's own rotation, and is applied
    // without damping.
    desired.Position = follow->GetPosition() + AngleAxis(HeadingAxis, axis::Up) * OrbitOffset;
    desired.Rotation = LookRotation(follow->GetPosition() - desired.Position);
  }
  // Framing is left out because its position was computed for the current rotation; turning now
  // would move the target off its place on screen. A followed rotation also takes precedence.
  if (lookAt && _body != CameraBody::Framing && !followRotation) {
    const Vec3 dir = lookAt->GetPosition() - desired.Position;
    // With the target practically at the camera there is no direction to look in, so the rotation
    // stays as it was.
    if (glm::dot(dir, dir) > 1e-8f) desired.Rotation = LookRotation(dir);
  }

  // Noise: a phase integrated over time, so changing the frequency never jumps.
  _noisePhase += static_cast<double>(dt) * NoiseFrequency * FrequencyGain;
  // The phase advances even at zero gain. The shake is applied after aiming, which would otherwise
  // overwrite it.
  if (AmplitudeGain != 0.f) {
    const float a = NoiseAmplitude * AmplitudeGain;
    const Vec3 shake(Wobble(_noisePhase, 0.3f) * a, Wobble(_noisePhase, 1.9f) * a, Wobble(_noisePhase, 4.1f) * a * 0.3f);
    desired.Rotation = desired.Rotation * EulerToQuat(shake);
  }

  _state = desired;
  _hasState = true;
  // A snap lasts for one update; the next one damps from the state just stored.
  _snap = false;
  return _state;
}

void VirtualCamera::Describe(Fields& f) {
  f.Field("priority", _priority);
  f.Field("channel", Channel);
  f.Field("fieldOfView", _fieldOfView);
  f.Field("body", _body);
  f.Field("follow", _follow);
  f.Field("lookAt", _lookAt);
  f.Field("cameraDistance", CameraDistance);
  f.Field("screenX", ScreenX);
  f.Field("screenY", ScreenY);
  f.Field("damping", Damping);
  f.Field("orbitOffset", OrbitOffset);
  f.Field("headingAxis", HeadingAxis);
  f.Field("followRotation", FollowRotation);
  f.Field("rotationDamping", RotationDamping);
  f.Field("amplitudeGain", AmplitudeGain);
  f.Field("frequencyGain", FrequencyGain);
  f.Field("noiseAmplitude", NoiseAmplitude);
  f.Field("noiseFrequency", NoiseFrequency);
}

}  // namespace eng
