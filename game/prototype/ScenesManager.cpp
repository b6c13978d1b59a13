/*
 * Picks the scene for the profile's level number, loads it asynchronously, and publishes a loaded
 * flag that the rest of the prototype listens to. LoadLevel stores the running operation in
 * _levelOp, and its completion fills _levelScene before raising the flag. UnloadLevel forgets
 * both, so a completion that no longer matches _levelOp discards its scene. Initialize has to run
 * before the first load, or the loaded scene is not made the active one.
 */
#include "game/prototype/ScenesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/rx/Operators.h"
#include "game/prototype/Configs.h"
#include "game/prototype/GameProfileManager.h"

namespace game::proto {
namespace {
eng::SceneManager& Scenes() { return eng::Engine::Get().Scenes(); }
}  // namespace

ScenesManager::ScenesManager(IGameProfileManager& profiles, const LevelsConfig& levels)
    : _gameProfileManager(profiles), _levelsConfig(levels) {}

// A load callback that runs after this finds either an expired weak pointer or a null manager, and
// takes the discard path.
ScenesManager::~ScenesManager() { *_self = nullptr; }

void ScenesManager::Initialize() {
  _lifetimeDisposables.Add(OnLevelLoaded().Subscribe([this](const bool&) {
    if (eng::Scene* scene = _levelScene.Get(); scene && eng::Engine::Exists()) Scenes().SetActiveScene(scene);
  }));
}

void ScenesManager::Dispose() { _lifetimeDisposables.Dispose(); }

eng::Stream<bool> ScenesManager::OnLevelLoaded() const {
  return _isLevelLoaded.AsStream() | eng::rx::Where([](bool loaded) { return loaded; });
}

int ScenesManager::GetLevelSceneIndex() const {
  const int level = _gameProfileManager.Profile().LevelNumber.Value();
  const int n = static_cast<int>(_levelsConfig.Levels.size());
  if (n == 0) return level - 1;
  // The second modulo keeps the index in range for levels below 1. With 5 scenes, level 6 gives 5
  // % 5 = 0, and level 0 gives (-1 + 5) % 5 = 4.
  return ((level - 1) % n + n) % n;
}

std::string ScenesManager::GetLevelSceneName() const {
  if (!_editModeOverride.empty()) return _editModeOverride;
  if (_levelsConfig.UseOverride) return _levelsConfig.Override;
  if (_levelsConfig.Levels.empty()) return {};
  return _levelsConfig.Levels[static_cast<size_t>(GetLevelSceneIndex())];
}

void ScenesManager::LoadLevel(bool checkIsLoadedInEditMode) {
  if (checkIsLoadedInEditMode && _authoringMode) {
    std::vector<std::string> names = _levelsConfig.Levels;
    names.insert(names.end(), _levelsConfig.LevelsWIP.begin(), _levelsConfig.LevelsWIP.end());
    for (const std::string& name : names) {
      eng::Scene* opened = name.empty() ? nullptr : Scenes().GetSceneByName(name);
      if (!opened) continue;
      // The name stays set, so later LoadLevel calls load this same scene whatever the profile's
      // level number is.
      _editModeOverride = name;
      _levelScene = opened;
      _isLevelLoaded.SetValue(true);
      return;
    }
  }
  const std::string name = GetLevelSceneName();
  if (name.empty()) {
    eng::Log::Error("Prototype", "no level scene to load: the level list is empty; staying on the main scene");
    return;
  }
  _levelOp = Scenes().LoadSceneAsync(name);
  _levelOp->OnCompleted([self = std::weak_ptr<ScenesManager*>(_self), op = _levelOp, name](eng::AsyncOperation& done) {
    if (done.Failed()) {
      eng::Log::Errorf("Prototype", "level scene \"{}\" failed to load: {}", name, done.Error());
      return;
    }
    auto alive = self.lock();
    ScenesManager* manager = alive ? *alive : nullptr;
    // Comparing operations, not names, tells a restart of the same level from the load it
    // replaced.
    if (!manager || manager->_levelOp != op) {
      // Unloaded (or replaced) while it was loading: it is not wanted any more.
      if (eng::Scene* scene = done.GetScene(); scene && eng::Engine::Exists()) Scenes().UnloadSceneAsync(scene);
      return;
    }
    // The scene must be stored before the flag turns true, because the subscriber in Initialize
    // reads _levelScene as soon as it is told.
    manager->_levelScene = done.GetScene();
    manager->_isLevelLoaded.SetValue(true);
  });
}

void ScenesManager::UnloadLevel() {
  _isLevelLoaded.SetValue(false);
  _onLevelUnloading.Execute();
  eng::Scene* scene = _levelScene.Get();
  // Read before _levelOp is reset: unloading during a load is legitimate and must not log the
  // warning below.
  const bool loading = _levelOp && !_levelOp->IsDone();
  _levelOp.reset();  // a load still running is unloaded when it completes
  _levelScene = {};
  if (scene) {
    Scenes().UnloadSceneAsync(scene);
    return;
  }
  if (!loading) eng::Log::Warning("Prototype", " You try unload scene " + GetLevelSceneName() + ", but it is not loaded. Load is ignored.");
}

}  // namespace game::proto
