/*
 * Joins IkSystem's list on enable and leaves it on disable, unless engine or system is gone.
 */
#include "engine/ik/IkSolver.h"

#include "engine/core/Engine.h"
#include "engine/ik/IkSystem.h"

namespace eng {

void IkSolver::OnEnable() { Engine::Get().GetSubsystem<IkSystem>().Add(this); }

void IkSolver::OnDisable() {
  if (Engine::Exists())
    if (auto* sys = Engine::Get().FindSubsystem<IkSystem>()) sys->Remove(this);
}

}  // namespace eng
