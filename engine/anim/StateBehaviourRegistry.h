// StateBehaviourRegistry: behaviour types a controller may name on its states
// ("behaviours": ["HeroSmb"]). Process-wide; game code registers its types at start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/IStateBehaviour.h"

namespace eng {

class StateBehaviourRegistry {
 public:
  using Factory = std::function<std::shared_ptr<IStateBehaviour>()>;
  static void Register(std::string name, Factory factory);
  static void Unregister(std::string_view name);
  // A new instance, or null when no type has that name.
  static std::shared_ptr<IStateBehaviour> Create(std::string_view name);
};

}  // namespace eng
