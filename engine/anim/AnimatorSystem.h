// AnimatorSystem: evaluates every enabled Animator once a frame, in the Animation phase
// (after all OnUpdate calls, before OnLateUpdate), with the frame's scaled delta time.
// IK solvers hook the same phase at a later order (see engine/ik/IkSystem.h).
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class Animator;

class AnimatorSystem final : public EngineSubsystem {
 public:
  static constexpr int kHookOrder = 0;

  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;

  void Add(Animator* animator);
  void Remove(Animator* animator);
  size_t Count() const { return _animators.size(); }
  // Evaluates all animators by dt seconds (the frame hook passes Time::DeltaTime()).
  void EvaluateAll(float dt);

 private:
  Engine& _engine;
  HookId _hook;
  std::vector<Animator*> _animators;
};

}  // namespace eng
