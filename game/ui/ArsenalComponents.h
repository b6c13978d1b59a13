// The arsenal's components for content files: the screen, its list items and their
// scopes, the stat rows, the showcase, the weak-weapon popup and the badge.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {

void RegisterArsenalComponents(eng::ComponentRegistry& registry);

}  // namespace game
