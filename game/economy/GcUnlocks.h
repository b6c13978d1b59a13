// GcUnlocks: where the player stands on the unlock track. Holds no state: the profile's
// level number and unlock set and the track decide every answer.
#pragma once

#include "game/economy/IGcUnlocks.h"

namespace eng {
class Injector;
}

namespace game {

class IGameProfileManager;

class GcUnlocks final : public IGcUnlocks {
 public:
  // Needs IGameProfileManager, UnlocksConfig.
  void Inject(eng::Injector& in);

  const UnlockData& GetNextUnlockData() const override;
  float GetNextUnlockProgress() const override;
  bool IsNextUnlockReached() const override;
  bool HasUnlock(EUnlock unlock) const override;
  void GiveNextUnlock() override;
  int GetNextUnlockIndex() const override;
  const UnlockData& GetPrevUnlockData() const override;
  EUnlock GetNextUnlock() const override { return GetNextUnlockData().Unlock; }

 private:
  int LevelNumber() const;
  const UnlockData& At(int index) const;

  IGameProfileManager* _gameProfileManager = nullptr;
  const UnlocksConfig* _unlocksConfig = nullptr;
};

// (x - a) / (b - a) clamped to 0 .. 1; 0 when a equals b.
float InverseLerp(float a, float b, float x);

}  // namespace game
