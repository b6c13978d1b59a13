// SoldierChecks: authoring faults of the soldiers in a loaded scene, reported by scene and
// object path. A soldier that patrols (start state Patrol, or an operator, who walks to
// his post) needs patrol points, and every point it names must exist. Once a scene is
// live, every soldier's hit zones must sit on the colliders they answer for: one head on
// Enemies, one helmet and one vest on Armor, every other collider of the body reaching the
// facade on Enemies (the rifle and the ragdoll's bodies aside), and the head zone moved
// under the model's head bone.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace eng {
class ComponentRegistry;
class Scene;
}  // namespace eng

namespace game {

std::vector<eng::ContentError> CheckSoldiers(const eng::Scene& scene);
// The zone rules, on a scene whose objects have been created.
std::vector<eng::ContentError> CheckSoldierZones(const eng::Scene& scene);
// Loads each named scene of a content folder live in an engine of its own, headless and
// without its scopes, and runs both checks on it; a scene that fails to load is an error.
std::vector<eng::ContentError> CheckSoldierScenes(const std::string& content, const eng::ComponentRegistry& registry,
                                                  const std::vector<std::string>& scenes);

}  // namespace game
