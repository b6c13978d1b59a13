// GcLevelVeil: GcLevel whose every change in play waits for the veil to cover the
// screen. The veil lifts by itself once the new level is loaded.
#pragma once

#include "game/economy/GcLevel.h"

namespace game {

class IVeil;

class GcLevelVeil final : public GcLevel, public IGcLevelVeil {
 public:
  // Needs what GcLevel needs, and IVeil.
  void Inject(eng::Injector& in);

  void GoToLevel(int levelNumber) override;
  void GoToLevelDeltaInstant(int delta) override;

 private:
  IVeil* _veil = nullptr;
  bool _noVeil = false;
};

}  // namespace game
