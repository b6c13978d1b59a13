// SoldierChecks: authoring faults of the soldiers in a loaded scene, reported by scene and
// object path. A soldier that patrols (start state Patrol, or an operator, who walks to
// his post) needs patrol points, and every point it names must exist.
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"

namespace eng {
class Scene;
}

namespace game {

std::vector<eng::ContentError> CheckSoldiers(const eng::Scene& scene);

}  // namespace game
