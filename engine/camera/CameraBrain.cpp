/*
 * Drives the real camera from the best virtual camera of its channel. While the brain is enabled,
 * a Camera-phase hook runs ManualUpdate, which chooses a camera, updates the enabled ones in the
 * channel, starts or advances a blend, and writes the result to the transform and lens. The
 * registry holds plain pointers, so virtual cameras must take themselves out before they go.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace eng {

void VirtualCameraRegistry::Add(VirtualCamera* c) {
  if (std::find(_cameras.begin(), _cameras.end(), c) == _cameras.end()) _cameras.push_back(c);
}

void VirtualCameraRegistry::Remove(VirtualCamera* c) { _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), c), _cameras.end()); }

void CameraBrain::OnEnable() {
  _hook = Engine::Get().AddHook(FramePhase::Camera, [this] { ManualUpdate(IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime()); });
}

void CameraBrain::OnDisable() {
  if (Engine::Exists()) Engine::Get().RemoveHook(_hook);
  _hook = 0;
}

VirtualCamera* CameraBrain::Choose() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : VirtualCameraRegistry::Get().Cameras()) {
    if (!c->IsActiveAndEnabled() || c->Channel != Channel) continue;
    // The highest priority wins, and a tie goes to the latest stamp: of two cameras at priority 10
    // with stamps 3 and 5, the second is chosen.
    if (!best || c->GetPriority() > best->GetPriority() ||
        (c->GetPriority() == best->GetPriority() && c->ActivationStamp() > best->ActivationStamp()))
      best = c;
  }
  return best;
}

void CameraBrain::ManualUpdate(float dt) {
  VirtualCamera* chosen = Choose();
  // With no candidate, the transform and lens keep their last values.
  if (!chosen) return;
  // Live cameras keep their state current, so a blend starts from where the old one is now.
  for (VirtualCamera* c : VirtualCameraRegistry::Get().Cameras())
    if (c->IsActiveAndEnabled() && c->Channel == Channel) c->UpdateState(dt, Aspect);

  if (chosen != _active.Get()) {
    if (_hasOutput && BlendTime > 0.f) {
      // Starting from the last output rather than the old camera's state means that a change in
      // mid-blend does not jump. The very first choice has no output yet and cuts.
      _blendFrom = _output;
      _blendElapsed = 0.f;
      _blendDuration = BlendTime;
    } else {
      _blendDuration = 0.f;
    }
    _active = chosen;
  } else if (IsBlending()) {
    _blendElapsed += dt;
  }

  _output = IsBlending() ? CameraState::Blend(_blendFrom, chosen->State(), _blendElapsed / _blendDuration) : chosen->State();
  _hasOutput = true;
  GetTransform()->SetPositionAndRotation(_output.Position, _output.Rotation);
  if (_lens) _lens(_output.FieldOfView);
  else if (auto* camera = GetComponent<Camera>()) camera->SetFieldOfView(_output.FieldOfView);
  // Read after the update, so a new aspect ratio affects framing from the next update on.
  if (auto* camera = GetComponent<Camera>()) Aspect = camera->Aspect();
}

void CameraBrain::Describe(Fields& f) {
  f.Field("blendTime", BlendTime);
  f.Field("ignoreTimeScale", IgnoreTimeScale);
  f.Field("channel", Channel);
}

}  // namespace eng
