// AgentColliders: every collider of one agent, its ragdoll's included. The ragdoll makes
// its bodies when it starts, after the agent's scope was wired, so the list is gathered
// when it is asked for, not when the scope is built.
#pragma once

#include <vector>

#include "engine/di/Injector.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

namespace game {

class AgentColliders {
 public:
  AgentColliders() = default;
  explicit AgentColliders(eng::GameObject& root) : _root(&root) {}
  void Inject(eng::Injector& in);

  // Inactive objects included.
  std::vector<eng::Collider*> All() const;

 private:
  eng::GameObject* _root = nullptr;
};

}  // namespace game
