// IkSystem: runs the enabled IK solvers once a frame in FramePhase::Animation at order
// kHookOrder, after AnimatorSystem (order 0) and before any OnLateUpdate, in the order
// the solvers were enabled.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class IkSolver;

class IkSystem final : public EngineSubsystem {
 public:
  static constexpr int kHookOrder = 100;

  explicit IkSystem(Engine& engine);
  ~IkSystem() override;

  void Add(IkSolver* solver);
  void Remove(IkSolver* solver);
  size_t Count() const { return _solvers.size(); }
  void SolveAll();

 private:
  Engine& _engine;
  HookId _hook;
  std::vector<IkSolver*> _solvers;
};

}  // namespace eng
