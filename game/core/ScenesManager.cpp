/*
 * Picks the scene for the profile's level, starts additive loads and unloads, and publishes
 * whether a level is in place. Both loads go through LoadScene, which keeps each operation in its
 * own slot for progress readers. The loaded flag turns true when the level load succeeds or an
 * already open scene is adopted, and false as soon as UnloadLevel begins.
 */
#include "game/core/ScenesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/rx/Operators.h"
#include "game/config/LevelsConfig.h"
#include "game/profile/GameProfile.h"
#include "game/profile/IGameProfileManager.h"

namespace game {

void ScenesManager::Inject(eng::Injector& in) {
  _gameProfileManager = in.Get<IGameProfileManager>();
  _levelsConfig = in.Get<LevelsConfig>();
}

eng::SceneManager& ScenesManager::Scenes() { return eng::Engine::Get().Scenes(); }

int ScenesManager::LevelNumber() const { return _gameProfileManager->Profile().LevelNumber.Value(); }

eng::Stream<bool> ScenesManager::OnLevelLoaded() const {
  // The property replays its value on subscription, so a loaded level emits at once.
  return _isLevelLoaded.AsStream() | eng::rx::Where([](bool loaded) { return loaded; });
}

int ScenesManager::GetLevelSceneIndex() const { return FoldLevelIndex(LevelNumber(), _levelsConfig->Count()); }

// A scene adopted by hand wins, then the config's override, then the level list. The name is
// worked out at each call, so it follows the profile's level number; a missing entry gives an
// empty string.
std::string ScenesManager::GetLevelSceneName() const {
  if (!_editModeOverride.empty()) return _editModeOverride;
  if (_levelsConfig->UseOverride) return _levelsConfig->Override.SceneName();
  const LevelData* level = _levelsConfig->LevelAt(GetLevelSceneIndex());
  return level ? level->Scene.SceneName() : std::string();
}

// The slot is filled before the callback is attached, so the callback can count on finding the
// operation there. A failed load is logged and skips onComplete, which leaves the loaded flag
// false.
void ScenesManager::LoadScene(const std::string& sceneName, Slot slot, std::function<void()> onComplete) {
  eng::AsyncOperationPtr op = Scenes().LoadSceneAsync(sceneName);
  this->*slot = op;
  op->OnCompleted([sceneName, onComplete = std::move(onComplete)](eng::AsyncOperation& done) {
    if (done.Failed()) {
      eng::Log::Errorf("Scenes", "Scene \"{}\" failed to load: {}", sceneName, done.Error());
      return;
    }
    if (onComplete) onComplete();
  });
}

void ScenesManager::UnloadScene(const std::string& sceneName) {
  eng::Scene* scene = Scenes().GetSceneByName(sceneName);
  if (!scene) {
    eng::Log::Warning("Scenes", "Attempt to unload scene \"" + sceneName + "\", but it's not loaded.");
    return;
  }
  Scenes().UnloadSceneAsync(scene);
}

void ScenesManager::LoadMainScene() { LoadScene(_levelsConfig->Main.SceneName(), &ScenesManager::_mainAO, nullptr); }

void ScenesManager::UnloadLoadingScene() { UnloadScene(kLoadingScene); }

void ScenesManager::LoadLevel(bool checkIsLoadedInEditMode) {
  if (checkIsLoadedInEditMode && _authoringMode) {
    auto opened = [this](const std::string& name) {
      if (name.empty() || !Scenes().GetSceneByName(name)) return false;
      _editModeOverride = name;
      _isLevelLoaded.SetValue(true);
      return true;
    };
    // The first listed scene that is already open is adopted: the flag is set at once, and neither
    // the about-to-load command nor a load is issued.
    for (const LevelData& level : _levelsConfig->Levels)
      if (opened(level.Scene.SceneName())) return;
    for (const SceneField& scene : _levelsConfig->LevelsWIP)
      if (opened(scene.SceneName())) return;
  }
  _onLevelSceneIsAboutToLoad.Execute();
  // The weak pointer expires with the manager, so a load that finishes later does nothing instead
  // of touching a destroyed object.
  LoadScene(GetLevelSceneName(), &ScenesManager::_levelAO, [self = std::weak_ptr<ScenesManager*>(_self)] {
    if (auto alive = self.lock()) (*alive)->_isLevelLoaded.SetValue(true);
  });
}

// Call this before changing the level number, because the name compared and unloaded comes from
// the current one.
void ScenesManager::UnloadLevel() {
  _isLevelLoaded.SetValue(false);
  // Unload the scene this manager loaded (a restart loads another of the same name in the
  // same frame); fall back to the name when the level was opened by hand.
  eng::Scene* loaded = _levelAO ? _levelAO->GetScene() : nullptr;
  if (loaded && loaded->GetName() == GetLevelSceneName()) {
    Scenes().UnloadSceneAsync(loaded);
    return;
  }
  UnloadScene(GetLevelSceneName());
}

}  // namespace game
