// IScenesManager: loads "Main" and the level scenes additively and says when a level is in
// place. Implemented by ScenesManager.
#pragma once

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveCommand.h"

namespace game {

class IScenesManager {
 public:
  virtual ~IScenesManager() = default;
  // Each time the level turns loaded, and once at subscription when it already is.
  virtual eng::Stream<bool> OnLevelLoaded() const = 0;
  virtual bool IsLevelLoaded() const = 0;
  // Fires just before a level scene load is requested.
  virtual eng::ReactiveCommand<eng::Unit>& OnLevelSceneIsAboutToLoad() = 0;
  virtual eng::AsyncOperationPtr MainAO() const = 0;
  virtual eng::AsyncOperationPtr LevelAO() const = 0;
  virtual void LoadMainScene() = 0;
  virtual void UnloadLoadingScene() = 0;
  virtual void LoadLevel(bool checkIsLoadedInEditMode) = 0;
  virtual void UnloadLevel() = 0;
  virtual std::string GetLevelSceneName() const = 0;
  virtual int GetLevelSceneIndex() const = 0;
};

}  // namespace game
