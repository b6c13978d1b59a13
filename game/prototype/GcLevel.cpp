/*
 * Turns a level step or a restart into a target number, then runs one change sequence for it in
 * ChangeLevel. The current number lives in the profile and is read afresh for each query. Steps
 * and restarts go through the virtual GoToLevel, so the veil variant delays them too.
 */
#include "game/prototype/GcLevel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/prototype/Configs.h"
#include "game/prototype/GameProfileManager.h"
#include "game/prototype/GameState.h"
#include "game/prototype/ScenesManager.h"
#include "game/prototype/Veil.h"

namespace game::proto {

GcLevel::GcLevel(IGameProfileManager& profiles, IScenesManager& scenes, const LevelsConfig& levels, GameState& state)
    : _gameProfileManager(profiles), _scenesManager(scenes), _levelsConfig(levels), _gameState(state) {}

void GcLevel::Initialize() {
  if (_loadsOnStart) _scenesManager.LoadLevel(true);
}

int GcLevel::LevelNumber() const { return _gameProfileManager.Profile().LevelNumber.Value(); }
int GcLevel::LevelCount() const { return static_cast<int>(_levelsConfig.Levels.size()); }

// A step past either end clamps back to the current number, which is how CanGoToLevelDelta detects
// the ends.
int GcLevel::ClampedLevelNumber(int delta) const {
  const int n = LevelCount();
  return n == 0 ? LevelNumber() : std::clamp(LevelNumber() + delta, 1, n);
}

int GcLevel::CycledLevelNumber(int delta) const {
  const int n = LevelCount();
  if (n == 0) return LevelNumber() + delta;
  // The extra + n handles a negative remainder. With 5 levels, level 5 and delta 1 give 1; level 1
  // and delta -7 give -2, then 3, then level 4.
  return ((LevelNumber() + delta + n - 1) % n + n) % n + 1;
}

bool GcLevel::CanGoToLevelDelta(int delta) const { return LevelCount() > 0 && ClampedLevelNumber(delta) != LevelNumber(); }

void GcLevel::TryGoToLevelDelta(int delta, bool allowCycled) {
  if (LevelCount() == 0) {
    eng::Log::Error("Prototype", "the level list is empty: no level to go to");
    return;
  }
  if (allowCycled) GoToLevel(CycledLevelNumber(delta));
  else if (CanGoToLevelDelta(delta)) GoToLevel(ClampedLevelNumber(delta));
}

void GcLevel::RestartLevel() { GoToLevel(LevelNumber()); }

void GcLevel::GoToLevel(int levelNumber) { ChangeLevel(levelNumber); }

void GcLevel::ChangeLevel(int levelNumber) {
  _scenesManager.UnloadLevel();
  // Bounds the number from below only; one above the list size is stored as given.
  _gameProfileManager.Profile().LevelNumber.SetValue(std::max(1, levelNumber));
  _gameState.ResetForLevel();
  _gameProfileManager.Save();  // logged when it fails; the change goes on
  _scenesManager.LoadLevel(true);
}

void GcLevelVeil::GoToLevel(int levelNumber) {
  // The number is captured by value because the callback can run after this call has returned.
  _veil.DoVeil([this, levelNumber] { ChangeLevel(levelNumber); });
}

}  // namespace game::proto
