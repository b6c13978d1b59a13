// CameraBrain: sits on the object of the real camera and drives it, every frame in the
// Camera phase, from the chosen virtual camera, blending over BlendTime when the choice
// changes. It runs on real time by default, so cameras keep moving while the game is frozen.
#pragma once

#include <functional>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace eng {

class VirtualCamera;

class CameraBrain : public Component {
 public:
  float BlendTime = 1.f;       // seconds; 0 cuts
  // The brain chooses only among virtual cameras of its own channel, so a second real
  // camera (a showcase drawing into a texture) has its own set and never takes the main view.
  int Channel = 0;
  bool IgnoreTimeScale = true;  // real time (true) or scaled game time

  bool IsBlending() const { return _blendDuration > 0.f && _blendElapsed < _blendDuration; }
  VirtualCamera* ActiveCamera() const { return _active.Get(); }
  const CameraState& Output() const { return _output; }
  // Where the lens goes. By default, the Camera on the brain's own object.
  void SetLensOutput(std::function<void(float fieldOfView)> fn) { _lens = std::move(fn); }
  // Viewport aspect used by framing (width / height); taken from the object's Camera.
  float Aspect = 16.f / 9.f;

  // Runs one camera update now (the Camera phase does this every frame).
  void ManualUpdate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 private:
  VirtualCamera* Choose() const;

  Handle<VirtualCamera> _active;
  CameraState _blendFrom;
  CameraState _output;
  bool _hasOutput = false;
  float _blendElapsed = 0.f;
  float _blendDuration = 0.f;
  HookId _hook = 0;
  std::function<void(float)> _lens;
};

// Every live virtual camera of the running engine, for the brain to choose from.
class VirtualCameraRegistry final : public EngineSubsystem {
 public:
  explicit VirtualCameraRegistry(Engine&) {}
  static VirtualCameraRegistry& Get() { return Engine::Get().GetSubsystem<VirtualCameraRegistry>(); }
  void Add(VirtualCamera* c);
  void Remove(VirtualCamera* c);
  const std::vector<VirtualCamera*>& Cameras() const { return _cameras; }
  uint64_t NextStamp() { return ++_stamp; }

 private:
  std::vector<VirtualCamera*> _cameras;
  uint64_t _stamp = 0;
};

}  // namespace eng
