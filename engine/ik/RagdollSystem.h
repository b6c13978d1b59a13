// RagdollSystem: runs every enabled Ragdoll at three points of the frame:
//   each fixed step, before the physics step (FixedStep phase, kFixedOrder): the active
//     controller's drive and the bodies' sanity clamp;
//   at the start of the Animation phase (kRestoreOrder, after the physics interpolation):
//     bones the ragdoll wrote last frame get their animated pose back, so animators and
//     IK start from animation, not from physics;
//   after the animators and IK (kMapOrder): the animated pose is captured, kinematic
//     bodies are put on it and dynamic bodies are mapped onto the bones.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class Ragdoll;

class RagdollSystem final : public EngineSubsystem {
 public:
  static constexpr int kFixedOrder = 1000;
  static constexpr int kRestoreOrder = -500;
  static constexpr int kMapOrder = 200;

  explicit RagdollSystem(Engine& engine);
  ~RagdollSystem() override;

  void Add(Ragdoll* ragdoll);
  void Remove(Ragdoll* ragdoll);
  size_t Count() const { return _ragdolls.size(); }

 private:
  Engine& _engine;
  HookId _fixedHook = 0, _restoreHook = 0, _mapHook = 0;
  std::vector<Ragdoll*> _ragdolls;
};

}  // namespace eng
