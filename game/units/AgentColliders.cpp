/*
 * Takes the root object of its scope and searches it for colliders anew on each call; without a
 * root the list is empty.
 */
#include "game/units/AgentColliders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"

namespace game {

void AgentColliders::Inject(eng::Injector& in) { _root = in.Scope().GetRootObject(); }

std::vector<eng::Collider*> AgentColliders::All() const {
  std::vector<eng::Collider*> out;
  if (_root) _root->GetComponentsInChildren<eng::Collider>(out, true);
  return out;
}

}  // namespace game
