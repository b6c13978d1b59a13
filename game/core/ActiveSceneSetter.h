// ActiveSceneSetter: keeps the engine's active scene on the level being played, and on
// "Main" while the arsenal is open (its showcase lights and renders from there).
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Roles.h"

namespace eng {
class Injector;
}

namespace game {

class IScenesManager;
class IUiNavigator;
struct LevelsConfig;

class ActiveSceneSetter final : public eng::IInitializable, public eng::IDisposable {
 public:
  // Needs IScenesManager, IUiNavigator, LevelsConfig.
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

 private:
  void Apply();

  IScenesManager* _scenesManager = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  const LevelsConfig* _levelsConfig = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
