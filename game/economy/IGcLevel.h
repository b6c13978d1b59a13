// IGcLevel: owns every change of the level number: unload, change and save, load.
// Implemented by GcLevel and, with the veil's fade around each change, GcLevelVeil.
#pragma once

#include "engine/rx/ReactiveCommand.h"

namespace game {

class IGcLevel {
 public:
  virtual ~IGcLevel() = default;
  // Fires at the start of every RestartLevel.
  virtual eng::ReactiveCommand<eng::Unit>& OnRestart() = 0;
  // (LevelNumber - 1) folded onto the level list; never negative.
  virtual int LevelSceneIndex() const = 0;
  virtual void GoToLevel(int levelNumber) = 0;
  virtual void GoToLevelDelta(int delta) = 0;
  virtual void RestartLevel() = 0;
};

class IGcLevelVeil : public virtual IGcLevel {
 public:
  // GoToLevelDelta without the veil (developer tools).
  virtual void GoToLevelDeltaInstant(int delta) = 0;
};

}  // namespace game
