// IAdsManager: when an advertisement may be shown. Implemented by AdsManager.
#pragma once

#include <functional>

#include "engine/rx/ReactiveProperty.h"

namespace game {

enum class EAdsPlacement : int { Default = 0 };
// The name the publisher SDK is given.
const char* PlacementName(EAdsPlacement placement);

class IAdsManager {
 public:
  virtual ~IAdsManager() = default;
  // Master switch for interstitials; on by default.
  virtual bool IsIntersEnabled() const = 0;
  virtual void SetIntersEnabled(bool enabled) = 0;
  // Shows an interstitial when one is ready and allowed; at most one at a time.
  virtual void TryShowInter() = 0;
  // Calls one of the two at the video's end.
  virtual void ShowRewardedVideo(std::function<void()> onReward, std::function<void()> onSkip) = 0;
  virtual const eng::IReadOnlyReactiveProperty<bool>& IsPlaying() const = 0;
  virtual const eng::IReadOnlyReactiveProperty<bool>& IsRewardedAvailable() const = 0;
};

}  // namespace game
