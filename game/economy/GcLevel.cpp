/*
 * Moves the game between levels by pairing the profile's number with scene loads. Every request
 * after start-up ends in ChangeLevel, reached through the virtual GoToLevel, so a subclass can
 * delay the change in one place.
 */
#include "game/economy/GcLevel.h"

#include "engine/di/Injector.h"
#include "game/config/LevelsConfig.h"
#include "game/core/IScenesManager.h"
#include "game/profile/GameProfile.h"
#include "game/profile/IGameProfileManager.h"

namespace game {

void GcLevel::Inject(eng::Injector& in) {
  _gameProfileManager = in.Get<IGameProfileManager>();
  _scenesManager = in.Get<IScenesManager>();
  _levelsConfig = in.Get<LevelsConfig>();
}

void GcLevel::Initialize() { _scenesManager->LoadLevel(true); }

GameProfile& GcLevel::Profile() const { return _gameProfileManager->Profile(); }
const eng::IReadOnlyReactiveProperty<int>& GcLevel::LevelNumber() const { return Profile().LevelNumber; }

int GcLevel::LevelSceneIndex() const { return FoldLevelIndex(LevelNumber().Value(), _levelsConfig->Count()); }

// With 10 levels, level 9 plus 3 stays 12, while level 1 minus 3 gives -2 and is folded into 1 to
// 10.
int GcLevel::FoldDelta(int delta) const {
  int n = LevelNumber().Value() + delta;
  const int count = _levelsConfig->Count();
  if (n <= 0 && count > 0) n = FoldLevelIndex(n, count) + 1;
  return n;
}

void GcLevel::ChangeLevel(int levelNumber) {
  // The scene unloaded is the one being left: the number changes only after.
  if (_scenesManager->IsLevelLoaded()) _scenesManager->UnloadLevel();
  // Must precede LoadLevel, which picks the scene from this number.
  Profile().LevelNumber.SetValue(levelNumber);
  _gameProfileManager->Save();
  _scenesManager->LoadLevel(true);
}

void GcLevel::GoToLevel(int levelNumber) { ChangeLevel(levelNumber); }

void GcLevel::GoToLevelDelta(int delta) { GoToLevel(FoldDelta(delta)); }

// Listeners are told first, while the old level is still loaded and the number unchanged.
void GcLevel::RestartLevel() {
  _onRestart.Execute();
  GoToLevel(LevelNumber().Value());
}

}  // namespace game
