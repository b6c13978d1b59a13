#include "game/core/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/ActivatorByVersion.h"
#include "game/core/LevelSettingsOverride.h"
#include "game/core/LoadingComponents.h"
#include "game/ui/UiElem.h"
#include "game/units/EnemyInstaller.h"
#include "game/util/SafeArea.h"

namespace game {

void RegisterGameComponents(eng::ComponentRegistry& registry) {
  registry.Register<ActivatorByVersion>("ActivatorByVersion");
  registry.Register<LevelSettingsOverride>("LevelSettingsOverride");
  RegisterLoadingComponents(registry);
  registry.Register<UiElem>("UiElem");
  registry.Register<EnemyInstaller>("EnemyInstaller");
  registry.Register<SafeArea>("SafeArea");
  registry.Register<SafeBottomPanel>("SafeBottomPanel");
}

}  // namespace game
