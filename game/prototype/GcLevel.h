// GcLevel: level changes of the prototype: step on or back (clamped or cycled), restart,
// go to a number. Every change unloads the level, sets and saves the number, resets the
// view state and loads the next level; a failed save does not stop it. GcLevelVeil waits
// for the veil to cover the screen first. With an empty level list nothing changes.
#pragma once

#include "engine/di/Roles.h"

namespace game::proto {

class GameState;
class IGameProfileManager;
class IScenesManager;
class IVeil;
struct LevelsConfig;

class IGcLevel {
 public:
  virtual ~IGcLevel() = default;
  virtual bool CanGoToLevelDelta(int delta) const = 0;
  virtual void TryGoToLevelDelta(int delta, bool allowCycled) = 0;
  virtual void RestartLevel() = 0;
  virtual void GoToLevel(int levelNumber) = 0;
};

class GcLevel : public IGcLevel, public eng::IInitializable {
 public:
  GcLevel(IGameProfileManager& profiles, IScenesManager& scenes, const LevelsConfig& levels, GameState& state);

  // Loads the first level as soon as the scope starts (unless told not to: the test scene).
  void Initialize() override;
  void SetLoadsOnStart(bool on) { _loadsOnStart = on; }

  bool CanGoToLevelDelta(int delta) const override;
  void TryGoToLevelDelta(int delta, bool allowCycled) override;
  void RestartLevel() override;
  void GoToLevel(int levelNumber) override;

  int ClampedLevelNumber(int delta) const;
  int CycledLevelNumber(int delta) const;

 protected:
  int LevelNumber() const;
  int LevelCount() const;
  void ChangeLevel(int levelNumber);

  IGameProfileManager& _gameProfileManager;
  IScenesManager& _scenesManager;
  const LevelsConfig& _levelsConfig;
  GameState& _gameState;
  bool _loadsOnStart = true;
};

class GcLevelVeil final : public GcLevel {
 public:
  GcLevelVeil(IGameProfileManager& profiles, IScenesManager& scenes, const LevelsConfig& levels, GameState& state, IVeil& veil)
      : GcLevel(profiles, scenes, levels, state), _veil(veil) {}
  // The old level goes only once the screen is fully covered.
  void GoToLevel(int levelNumber) override;

 private:
  IVeil& _veil;
};

}  // namespace game::proto
