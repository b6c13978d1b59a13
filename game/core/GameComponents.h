// The components that content files may name: the game's own, and with them every
// engine module's (the program, the content validator and the tests share this list).
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {
void RegisterGameComponents(eng::ComponentRegistry& registry);
void RegisterEveryComponent(eng::ComponentRegistry& registry);
}  // namespace game
