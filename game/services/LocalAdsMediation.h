// LocalAdsMediation: the advertisement provider of this build. An interstitial is ready a
// short real-time delay after it is asked for; a shown advertisement stays on screen for a
// few seconds (IsShowing, drawn by the advertisement panel, whose close button ends it
// early); every event is queued and delivered by a later Tick, never inside the request.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>

#include "engine/rx/Subject.h"
#include "game/services/IAdsMediation.h"

namespace game {

class LocalAdsMediation final : public IAdsMediation {
 public:
  struct Timing {
    double ReadySeconds = 1.5;
    double ShowSeconds = 3.0;
  };
  LocalAdsMediation() = default;
  explicit LocalAdsMediation(Timing timing) : _timing(timing) {}

  void Init(const std::string&) override { _initialised = true; }
  void SetRestrictedFlags(bool childDirected, bool ageRestricted) override;
  void SetPaused(bool paused) override { _paused = paused; }
  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& placement) override;
  void ShowRewardedVideo(const std::string& placement) override;
  // Advances the provider on real time (seconds since start); delivers what was queued
  // before this call.
  void Tick(double now);

  bool IsShowing() const { return _showing != Showing::None; }
  bool IsShowingRewarded() const { return _showing == Showing::Rewarded; }
  // Real-time seconds the advertisement on screen still runs (0: none).
  double SecondsLeft() const { return IsShowing() ? std::max(0.0, _showEndsAt - _now) : 0.0; }
  // The player closes the advertisement before its end: an interstitial is closed without
  // being completed, a rewarded video is skipped (closed, no reward). Events come later.
  void Close();
  bool IsInitialised() const { return _initialised; }
  bool IsChildDirected() const { return _childDirected; }
  bool IsAgeRestricted() const { return _ageRestricted; }
  int LoadRequests() const { return _loadRequests; }
  // The next count load requests fail (a provider without fill).
  void FailNextLoads(int count) { _failLoads = count; }

  const eng::IObservable<int>& InterstitialLoadFailed() const override { return _loadFailed; }
  const eng::IObservable<eng::Unit>& InterstitialReady() const override { return _ready; }
  const eng::IObservable<std::string>& InterstitialOpened() const override { return _opened; }
  const eng::IObservable<std::string>& InterstitialCompleted() const override { return _completed; }
  const eng::IObservable<std::string>& InterstitialPaid() const override { return _paid; }
  const eng::IObservable<int>& InterstitialShowFailed() const override { return _showFailed; }
  const eng::IObservable<std::string>& InterstitialClosed() const override { return _closed; }
  const eng::IObservable<bool>& RewardedAvailabilityChanged() const override { return _rewardedAvailability; }
  const eng::IObservable<std::string>& RewardedOpened() const override { return _rewardedOpened; }
  const eng::IObservable<std::string>& Rewarded() const override { return _rewarded; }
  const eng::IObservable<int>& RewardedShowFailed() const override { return _rewardedShowFailed; }
  const eng::IObservable<std::string>& RewardedClosed() const override { return _rewardedClosed; }

  static constexpr int kNoFill = 509;
  static constexpr int kNotReady = 520;

 private:
  enum class Showing { None, Interstitial, Rewarded };
  void Later(std::function<void()> event) { _queue.push_back(std::move(event)); }

  Timing _timing;
  double _now = 0;
  bool _initialised = false;
  bool _childDirected = true;
  bool _ageRestricted = true;
  bool _paused = false;
  int _loadRequests = 0;
  int _failLoads = 0;
  bool _loading = false;
  double _readyAt = 0;
  bool _interstitialReady = false;
  bool _rewardedAnnounced = false;
  Showing _showing = Showing::None;
  double _showEndsAt = 0;
  std::string _placement;
  std::deque<std::function<void()>> _queue;

  eng::Subject<int> _loadFailed;
  eng::Subject<eng::Unit> _ready;
  eng::Subject<std::string> _opened, _completed, _paid, _closed;
  eng::Subject<int> _showFailed;
  eng::Subject<bool> _rewardedAvailability;
  eng::Subject<std::string> _rewardedOpened, _rewarded, _rewardedClosed;
  eng::Subject<int> _rewardedShowFailed;
};

}  // namespace game
