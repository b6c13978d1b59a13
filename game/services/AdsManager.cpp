/*
 * Gates interstitials behind several conditions, retries failed loads with a growing delay, and
 * hands the outcome of a rewarded video to the caller's callbacks. Initialize subscribes to the
 * mediation's events, which keep the ready, playing and availability state up to date. Tick sends
 * a retry once its delay has run out. Dependencies must be set through Inject or Wire before
 * Initialize, which reads the remote interval at once.
 */
#include "game/services/AdsManager.h"

#include <algorithm>

#include "game/config/IRemoteConfig.h"
#include "game/profile/GameProfile.h"
#include "game/services/IAdsMediation.h"
#include "game/services/KorvantaSDK.h"
#include "game/services/KorvantaStartup.h"

namespace game {

const char* PlacementName(EAdsPlacement placement) {
  switch (placement) {
    case EAdsPlacement::Default: return "Default";
  }
  return "Default";
}

void AdsManager::Inject(eng::Injector& in) {
  _d.RemoteConfig = in.Get<IRemoteConfig>();
  _d.Profile = in.Get<GameProfile>();
  if (auto* startup = in.TryGet<KorvantaStartup>()) _d.Sdk = &startup->Sdk();
}

// The interval is read from the remote config at each restart, so a changed value applies from the
// next one on.
void AdsManager::RestartInterval() { _interTimer.Set(_d.RemoteConfig->InterstitialInterval()); }

void AdsManager::Initialize() {
  RestartInterval();
  if (!_d.Sdk) return;
  IAdsMediation& m = _d.Sdk->Mediation();
  _lifetimeDisposables.Add(m.InterstitialReady().Subscribe([this](const eng::Unit&) {
    _isInterstitialReady = true;
    _retryPending = false;
    _retryDelay = 0.f;
  }));
  _lifetimeDisposables.Add(m.InterstitialLoadFailed().Subscribe([this](const int&) {
    _isInterstitialReady = false;
    ScheduleLoad();
  }));
  // A failed show does not restart the interval, so the next ad to become ready need not wait it
  // out again.
  _lifetimeDisposables.Add(m.InterstitialShowFailed().Subscribe([this](const int&) {
    _isInterstitialReady = false;
    _isPlaying.SetValue(false);
    ScheduleLoad();
  }));
  _lifetimeDisposables.Add(m.InterstitialClosed().Subscribe([this](const std::string&) {
    _isPlaying.SetValue(false);
    RestartInterval();
  }));
  _lifetimeDisposables.Add(m.RewardedAvailabilityChanged().Subscribe([this](const bool& v) { _isRewardedAvailable.SetValue(v); }));
  _lifetimeDisposables.Add(m.Rewarded().Subscribe([this](const std::string&) { EndRewarded(true); }));
  _lifetimeDisposables.Add(m.RewardedClosed().Subscribe([this](const std::string&) { EndRewarded(false); }));
  _lifetimeDisposables.Add(m.RewardedShowFailed().Subscribe([this](const int&) { _isPlaying.SetValue(false); }));
}

// Never asks inside the failure's own call (a provider that fails at once would recurse)
// nor every frame (one without fill would be asked sixty times a second).
void AdsManager::ScheduleLoad() {
  // Failures in a row wait 2, 4, 8, 16, 32 and then 64 seconds, and stay at 64. A successful load
  // sets the delay back to 0, so the next failure waits 2 again.
  _retryDelay = _retryDelay <= 0.f ? kFirstRetrySeconds : std::min(_retryDelay * 2.f, kLongestRetrySeconds);
  _retryTimer.Set(_retryDelay);
  _retryPending = true;
}

void AdsManager::Tick() {
  if (!_retryPending || !_retryTimer.IsReady() || !_d.Sdk) return;
  _retryPending = false;  // the delay stays: the next failure doubles it
  _d.Sdk->RequestInterstitial();
}

// Returns silently when any condition fails; callers get no result and can simply try again later.
void AdsManager::TryShowInter() {
  if (_d.Profile->IAP.NoAds.Value() || !_isIntersEnabled || !_isInterstitialReady || !_interTimer.IsReady() ||
      _isPlaying.Value() || !_d.Sdk)
    return;
  // Cleared before showing, so one loaded ad is used for one show only. It turns true again with
  // the next ready event.
  _isInterstitialReady = false;
  _isPlaying.SetValue(true);
  _d.Sdk->ShowInterstitialVideo(PlacementName(EAdsPlacement::Default));
}

void AdsManager::ShowRewardedVideo(std::function<void()> onReward, std::function<void()> onSkip) {
  _rewardCallback = std::move(onReward);
  _skipCallback = std::move(onSkip);
  _isPlaying.SetValue(true);
  if (_d.Sdk) _d.Sdk->ShowRewardedVideo(PlacementName(EAdsPlacement::Default));
}

void AdsManager::EndRewarded(bool rewarded) {
  // Both callbacks are emptied before the chosen one runs, so each video calls at most one. When a
  // reward is followed by the closed event, the second call finds no skip callback and only resets
  // the state.
  auto action = rewarded ? std::move(_rewardCallback) : std::move(_skipCallback);
  _rewardCallback = nullptr;
  _skipCallback = nullptr;
  if (action) action();
  _isPlaying.SetValue(false);
  RestartInterval();
}

}  // namespace game
