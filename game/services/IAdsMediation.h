// IAdsMediation: what the game needs of an advertisement mediation service: its events
// and its requests. Every event arrives on the main thread, never inside the request
// that caused it.
#pragma once

#include <string>

#include "engine/rx/IObservable.h"
#include "engine/rx/Unit.h"

namespace game {

class IAdsMediation {
 public:
  virtual ~IAdsMediation() = default;
  virtual void Init(const std::string& appKey) = 0;
  // Child-directed and age-restricted treatment for every network.
  virtual void SetRestrictedFlags(bool childDirected, bool ageRestricted) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  virtual const eng::IObservable<int>& InterstitialLoadFailed() const = 0;  // error code
  virtual const eng::IObservable<eng::Unit>& InterstitialReady() const = 0;
  virtual const eng::IObservable<std::string>& InterstitialOpened() const = 0;  // placement
  virtual const eng::IObservable<std::string>& InterstitialCompleted() const = 0;
  virtual const eng::IObservable<std::string>& InterstitialPaid() const = 0;
  virtual const eng::IObservable<int>& InterstitialShowFailed() const = 0;
  virtual const eng::IObservable<std::string>& InterstitialClosed() const = 0;
  virtual const eng::IObservable<bool>& RewardedAvailabilityChanged() const = 0;
  virtual const eng::IObservable<std::string>& RewardedOpened() const = 0;
  virtual const eng::IObservable<std::string>& Rewarded() const = 0;
  virtual const eng::IObservable<int>& RewardedShowFailed() const = 0;
  virtual const eng::IObservable<std::string>& RewardedClosed() const = 0;
};

}  // namespace game
