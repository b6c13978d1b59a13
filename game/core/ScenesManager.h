// ScenesManager: loads "Main" and the level scenes additively through the engine's scene
// manager and says when a level is in place. One for the process; keeps the two load
// operations the loading screen reads its progress from.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/rx/ReactiveProperty.h"
#include "game/core/IScenesManager.h"

namespace eng {
class Injector;
class SceneManager;
}  // namespace eng

namespace game {

class IGameProfileManager;
struct LevelsConfig;

class ScenesManager final : public IScenesManager {
 public:
  static constexpr const char* kLoadingScene = "Loading";

  // Needs IGameProfileManager, LevelsConfig.
  void Inject(eng::Injector& in);

  eng::Stream<bool> OnLevelLoaded() const override;
  bool IsLevelLoaded() const override { return _isLevelLoaded.Value(); }
  eng::ReactiveCommand<eng::Unit>& OnLevelSceneIsAboutToLoad() override { return _onLevelSceneIsAboutToLoad; }
  eng::AsyncOperationPtr MainAO() const override { return _mainAO; }
  eng::AsyncOperationPtr LevelAO() const override { return _levelAO; }
  void LoadMainScene() override;
  void UnloadLoadingScene() override;
  void LoadLevel(bool checkIsLoadedInEditMode) override;
  void UnloadLevel() override;
  std::string GetLevelSceneName() const override;
  int GetLevelSceneIndex() const override;

  int LevelNumber() const;
  // Authoring runs only: a level scene opened by hand is played instead of loading one.
  void SetAuthoringMode(bool on) { _authoringMode = on; }

 private:
  using Slot = eng::AsyncOperationPtr ScenesManager::*;
  void LoadScene(const std::string& sceneName, Slot slot, std::function<void()> onComplete);
  void UnloadScene(const std::string& sceneName);
  static eng::SceneManager& Scenes();

  IGameProfileManager* _gameProfileManager = nullptr;
  const LevelsConfig* _levelsConfig = nullptr;
  eng::ReactiveProperty<bool> _isLevelLoaded{false};
  std::string _editModeOverride;
  bool _authoringMode = false;
  eng::AsyncOperationPtr _mainAO;
  eng::AsyncOperationPtr _levelAO;
  eng::ReactiveCommand<eng::Unit> _onLevelSceneIsAboutToLoad;
  // Load callbacks may outlive this manager (a scope torn down mid-load): they check it.
  std::shared_ptr<ScenesManager*> _self = std::make_shared<ScenesManager*>(this);
};

}  // namespace game
