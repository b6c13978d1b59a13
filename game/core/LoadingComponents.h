// The components of scene and level loading that content files may name ("Veil",
// "UiLoading"). Called once at start-up with the registry the scene files load through.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {

void RegisterLoadingComponents(eng::ComponentRegistry& registry);

}  // namespace game
