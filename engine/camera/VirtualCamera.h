// VirtualCamera: a camera placement the brain can choose. It computes a CameraState each
// frame from its own pose, or from its follow target through a framing or orbital stage,
// optionally aimed at a look-at target, with procedural noise on top. The brain shows the
// live virtual camera of highest priority (the most recently raised one on a tie).
#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

enum class CameraBody : int {
  Own = 0,      // the camera's own transform
  Framing = 1,  // keeps the follow target at a screen point at a distance
  Orbital = 2,  // circles the follow target at an offset, turned by the heading axis
};

class VirtualCamera : public Component {
 public:
  // --- Choosing ---
  int GetPriority() const { return _priority; }
  void SetPriority(int priority);
  uint64_t ActivationStamp() const { return _stamp; }
  // Only the brain of the same channel shows this camera (0: the main view's brain).
  int Channel = 0;

  // --- Lens and targets ---
  float GetFieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  Transform* GetFollow() const { return _follow.Get(); }
  void SetFollow(Transform* t) { _follow = t; }
  Transform* GetLookAt() const { return _lookAt.Get(); }
  void SetLookAt(Transform* t) { _lookAt = t; }

  // --- Body stage ---
  CameraBody GetBody() const { return _body; }
  void SetBody(CameraBody b) { _body = b; }
  // Framing: distance in front of the camera and screen point (0.5, 0.5 = centre; x right, y up).
  float CameraDistance = 10.f;
  float ScreenX = 0.5f;
  float ScreenY = 0.5f;
  Vec3 Damping{0.f};  // seconds per camera-space axis; 0 follows at once
  // Orbital: offset from the target before turning, and the heading in degrees about +Y.
  Vec3 OrbitOffset{0.f, 2.f, -8.f};
  float HeadingAxis = 0.f;

  // --- Rotation stage ---
  // Copies the follow target's rotation (over-the-shoulder and scope views), reaching it
  // in about RotationDamping seconds; a look-at target is then not used.
  bool FollowRotation = false;
  float RotationDamping = 0.f;

  // --- Noise stage ---
  float AmplitudeGain = 0.f;
  float FrequencyGain = 1.f;
  float NoiseAmplitude = 1.f;  // degrees of shake at gain 1
  float NoiseFrequency = 1.f;  // base cycles per second

  // Moves the camera to its target at once (no damping) on the next update.
  void SnapNextUpdate() { _snap = true; }

  // Advances the stages by dt (seconds, the brain's clock) and returns the result.
  const CameraState& UpdateState(float dt, float aspect);
  const CameraState& State() const { return _state; }

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 private:
  void Touch();

  int _priority = 10;
  float _fieldOfView = 60.f;
  CameraBody _body = CameraBody::Own;
  Handle<Transform> _follow;
  Handle<Transform> _lookAt;
  CameraState _state;
  bool _hasState = false;
  bool _snap = true;
  uint64_t _stamp = 0;
  double _noisePhase = 0.0;
};

}  // namespace eng
