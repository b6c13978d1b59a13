// The game's own components that content files may name.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {
void RegisterGameComponents(eng::ComponentRegistry& registry);
}  // namespace game
