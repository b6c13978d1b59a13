/*
 * Listens to level loads and to the arsenal opening or closing, and answers both by running Apply,
 * which works out the wanted scene from current state. The events carry no data, so Apply can't
 * act on a stale value. Inject must run before Initialize, which uses the injected pointers at
 * once.
 */
#include "game/core/ActiveSceneSetter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/rx/Observable.h"
#include "engine/rx/TimeOperators.h"
#include "game/config/LevelsConfig.h"
#include "game/core/IScenesManager.h"
#include "game/ui/UiNavigator.h"

namespace game {

void ActiveSceneSetter::Inject(eng::Injector& in) {
  _scenesManager = in.Get<IScenesManager>();
  _uiNavigator = in.Get<IUiNavigator>();
  _levelsConfig = in.Get<LevelsConfig>();
}

void ActiveSceneSetter::Initialize() {
  // A new level becomes active one frame after it is reported, once its objects run.
  auto levelLoaded = _scenesManager->OnLevelLoaded() | eng::rx::DelayFrame(1) | eng::rx::Select([](bool) { return eng::Unit{}; });
  // Reduces the state to "arsenal or not", so moves between two other screens are dropped, while
  // entering and leaving both call Apply.
  auto arsenal = _uiNavigator->State().AsStream() | eng::rx::Select([](EUiState s) { return s == EUiState::Arsenal; }) |
                 eng::rx::DistinctUntilChanged() | eng::rx::Select([](bool) { return eng::Unit{}; });
  _lifetimeDisposables.Add(eng::Observable::Merge(levelLoaded, arsenal).Subscribe([this](const eng::Unit&) { Apply(); }));
}

void ActiveSceneSetter::Apply() {
  eng::SceneManager& scenes = eng::Engine::Get().Scenes();
  eng::Scene* target = nullptr;
  std::string name;
  // The arsenal wins even while a level is loaded.
  if (_uiNavigator->State().Value() == EUiState::Arsenal) {
    name = _levelsConfig->Main.SceneName();
    target = scenes.GetSceneByName(name);
  } else if (_scenesManager->IsLevelLoaded()) {
    const eng::AsyncOperationPtr op = _scenesManager->LevelAO();
    name = _scenesManager->GetLevelSceneName();
    // Prefers the load operation's own scene and looks up by name only without one.
    target = op && op->GetScene() ? op->GetScene() : scenes.GetSceneByName(name);
  } else {
    return;
  }
  if (!target || !scenes.SetActiveScene(target)) eng::Log::Error("Scenes", "Cannot make scene \"" + name + "\" the active scene");
}

}  // namespace game
