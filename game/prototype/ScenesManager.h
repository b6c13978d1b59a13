// ScenesManager: loads and unloads the prototype's level scenes through the engine's
// asynchronous scene loading, and says when a level is in place. The loaded flag turns
// true when the load completes; an unload always targets the instance this manager
// loaded, so a restart (the same name loaded again) never unloads the new copy.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/core/Disposable.h"
#include "engine/di/Roles.h"

namespace eng {
class Injector;
}

namespace game::proto {

class IGameProfileManager;
struct LevelsConfig;

class IScenesManager {
 public:
  virtual ~IScenesManager() = default;
  // Emits each time the level turns loaded (not at subscription while it is not).
  virtual eng::Stream<bool> OnLevelLoaded() const = 0;
  // Emits right before a level scene is asked to unload.
  virtual eng::Stream<eng::Unit> OnLevelUnloading() const = 0;
  virtual bool IsLevelLoaded() const = 0;
  virtual void LoadLevel(bool checkIsLoadedInEditMode) = 0;
  virtual void UnloadLevel() = 0;
};

class ScenesManager final : public IScenesManager, public eng::IInitializable, public eng::IDisposable {
 public:
  ScenesManager(IGameProfileManager& profiles, const LevelsConfig& levels);
  ~ScenesManager() override;

  void Initialize() override;
  void Dispose() override;

  eng::Stream<bool> OnLevelLoaded() const override;
  eng::Stream<eng::Unit> OnLevelUnloading() const override { return _onLevelUnloading.AsStream(); }
  bool IsLevelLoaded() const override { return _isLevelLoaded.Value(); }
  void LoadLevel(bool checkIsLoadedInEditMode) override;
  void UnloadLevel() override;

  // (LevelNumber − 1) mod n with n levels; LevelNumber − 1 with none.
  int GetLevelSceneIndex() const;
  // The authoring override, else Override when UseOverride is set, else Levels[index];
  // empty when the list is empty.
  std::string GetLevelSceneName() const;
  // The level scene this manager loaded and that is still there, or null.
  eng::Scene* LevelScene() const { return _levelScene.Get(); }
  // Authoring runs only: a level scene opened by hand is played instead of loading one.
  void SetAuthoringMode(bool on) { _authoringMode = on; }

 private:
  IGameProfileManager& _gameProfileManager;
  const LevelsConfig& _levelsConfig;
  eng::CompositeDisposable _lifetimeDisposables;
  eng::ReactiveProperty<bool> _isLevelLoaded{false};
  std::string _editModeOverride;
  bool _authoringMode = false;
  eng::ReactiveCommand<eng::Unit> _onLevelUnloading;
  eng::AsyncOperationPtr _levelOp;
  eng::Handle<eng::Scene> _levelScene;
  // Load callbacks may outlive this manager: they check it is still there.
  std::shared_ptr<ScenesManager*> _self = std::make_shared<ScenesManager*>(this);
};

}  // namespace game::proto
