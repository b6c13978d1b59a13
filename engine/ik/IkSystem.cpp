/*
 * Keeps unowned solver pointers and calls them from one frame hook, registered for exactly as long
 * as the system lives.
 */
#include "engine/ik/IkSystem.h"

#include <algorithm>

#include "engine/ik/IkSolver.h"

namespace eng {

IkSystem::IkSystem(Engine& engine) : _engine(engine) {
  _hook = _engine.AddHook(FramePhase::Animation, [this] { SolveAll(); }, kHookOrder);
}

IkSystem::~IkSystem() { _engine.RemoveHook(_hook); }

void IkSystem::Add(IkSolver* solver) {
  if (std::find(_solvers.begin(), _solvers.end(), solver) == _solvers.end()) _solvers.push_back(solver);
}

void IkSystem::Remove(IkSolver* solver) {
  // Erase, not swap: the update order is the enable order.
  if (auto it = std::find(_solvers.begin(), _solvers.end(), solver); it != _solvers.end()) _solvers.erase(it);
}

void IkSystem::SolveAll() {
  // Indexes and rereads the size, so a solver enabled during the loop may grow the vector and
  // still runs this frame.
  for (size_t i = 0; i < _solvers.size(); ++i) _solvers[i]->Solve();
}

}  // namespace eng
