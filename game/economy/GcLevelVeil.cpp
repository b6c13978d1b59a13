/*
 * Puts the veil in front of level changes by overriding GoToLevel, which deltas and restarts also
 * pass through.
 */
#include "game/economy/GcLevelVeil.h"

#include "engine/di/Injector.h"
#include "game/core/IVeil.h"

namespace game {

void GcLevelVeil::Inject(eng::Injector& in) {
  GcLevel::Inject(in);
  _veil = in.Get<IVeil>();
}

void GcLevelVeil::GoToLevel(int levelNumber) {
  if (_noVeil) {
    ChangeLevel(levelNumber);
    return;
  }
  _veil->DoVeil([this, levelNumber] { ChangeLevel(levelNumber); });
}

// The flag works because GoToLevelDelta calls the overridden GoToLevel before returning.
void GcLevelVeil::GoToLevelDeltaInstant(int delta) {
  _noVeil = true;
  GoToLevelDelta(delta);
  _noVeil = false;
}

}  // namespace game
