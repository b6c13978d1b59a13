// IAdsManager: interstitial advertisements. Implemented by AdsManager.
#pragma once

namespace game {

class IAdsManager {
 public:
  virtual ~IAdsManager() = default;
  // Shows an interstitial when one is ready and allowed; at most one at a time.
  virtual void TryShowInter() = 0;
};

}  // namespace game
