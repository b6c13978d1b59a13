#include "game/core/LoadingComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/UiLoading.h"
#include "game/core/Veil.h"

namespace game {

// The strings are lookup keys: renaming one breaks the content files that use it.
void RegisterLoadingComponents(eng::ComponentRegistry& registry) {
  registry.Register<Veil>("Veil");
  registry.Register<UiLoading>("UiLoading");
}

}  // namespace game
