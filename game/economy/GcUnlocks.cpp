/*
 * Places the player on the unlock track using the profile's level number and bonus-gun flag.
 * GetNextUnlockIndex makes the choice, and the data and progress queries build on it. The track
 * must be sorted by LevelToReach, because the search takes the first match and treats the last
 * entry as the highest.
 */
#include "game/economy/GcUnlocks.h"

#include <algorithm>

#include "engine/di/Injector.h"
#include "game/profile/GameProfile.h"
#include "game/profile/IGameProfileManager.h"

namespace game {

// Equal ends return 0 to avoid dividing by zero. Between 3 and 7, a value of 4 gives 0.25.
float InverseLerp(float a, float b, float x) {
  if (a == b) return 0.f;
  return std::clamp((x - a) / (b - a), 0.f, 1.f);
}

void GcUnlocks::Inject(eng::Injector& in) {
  _gameProfileManager = in.Get<IGameProfileManager>();
  _unlocksConfig = in.Get<UnlocksConfig>();
}

int GcUnlocks::LevelNumber() const { return _gameProfileManager->Profile().LevelNumber.Value(); }

// An empty track is a content fault the validator reports; it reads as empty records here.
const UnlockData& GcUnlocks::At(int index) const {
  // Static because At returns a reference, which has to stay valid after the call.
  static const UnlockData kEmpty{};
  const auto& track = _unlocksConfig->Unlocks;
  return index >= 0 && index < static_cast<int>(track.size()) ? track[static_cast<size_t>(index)] : kEmpty;
}

int GcUnlocks::GetNextUnlockIndex() const {
  const auto& track = _unlocksConfig->Unlocks;
  const int n = static_cast<int>(track.size());
  if (n == 0) return -1;
  const int level = LevelNumber();
  // Owning the bonus gun, or being past the last entry, pins the answer to the end of the track.
  if (_gameProfileManager->Profile().IAP.BonusGun.Value() || track.back().LevelToReach < level) return n - 1;
  for (int i = 0; i < n; ++i)
    if (track[static_cast<size_t>(i)].LevelToReach >= level) return i;
  return n - 1;
}

const UnlockData& GcUnlocks::GetNextUnlockData() const { return At(GetNextUnlockIndex()); }
// Before the first entry the index is -1, which At turns into the empty record.
const UnlockData& GcUnlocks::GetPrevUnlockData() const { return At(GetNextUnlockIndex() - 1); }

float GcUnlocks::GetNextUnlockProgress() const {
  const auto level = static_cast<float>(LevelNumber());
  const GameProfile& profile = _gameProfileManager->Profile();
  if (profile.IAP.BonusGun.Value()) {
    // The last step of the track, counted from the level the bonus gun was granted on.
    const auto& track = _unlocksConfig->Unlocks;
    const int n = static_cast<int>(track.size());
    const auto a = static_cast<float>(profile.IAP.BonusGunOfferBoughtOnLevel - 1);
    // Keeps the length of the last step but starts it one level before the purchase. With final
    // entries at 12 and 20 and a purchase on level 5, a is 4 and b is 12, so level 8 shows 0.5.
    const auto b = static_cast<float>(At(n - 1).LevelToReach) + a - static_cast<float>(At(n - 2).LevelToReach);
    return InverseLerp(a, b, level);
  }
  return InverseLerp(static_cast<float>(GetPrevUnlockData().LevelToReach), static_cast<float>(GetNextUnlockData().LevelToReach), level);
}

bool GcUnlocks::IsNextUnlockReached() const {
  const auto& track = _unlocksConfig->Unlocks;
  // Calling back() on an empty vector is undefined, so this has to come first.
  if (track.empty()) return false;
  const UnlockData& next = GetNextUnlockData();
  // The track's final unlock is excluded and never reported as reached here.
  return next.LevelToReach == LevelNumber() && next.Unlock != track.back().Unlock;
}

bool GcUnlocks::HasUnlock(EUnlock unlock) const { return _gameProfileManager->Profile().Unlocks.count(unlock) > 0; }

void GcUnlocks::GiveNextUnlock() {
  if (_unlocksConfig->Unlocks.empty()) return;
  _gameProfileManager->Profile().Unlocks.insert(GetNextUnlock());
}

}  // namespace game
