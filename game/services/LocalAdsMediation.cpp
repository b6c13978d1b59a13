/*
 * Simulates an advertisement provider with timers and a queue of events. Requests change the state
 * at once and queue their answers; Tick sets the clock, delivers the queue, then checks whether a
 * load or a showing has reached its time. Times are measured from the last Tick, so nothing moves
 * on without it.
 */
#include "game/services/LocalAdsMediation.h"

namespace game {

void LocalAdsMediation::SetRestrictedFlags(bool childDirected, bool ageRestricted) {
  _childDirected = childDirected;
  _ageRestricted = ageRestricted;
}

void LocalAdsMediation::LoadInterstitial() {
  ++_loadRequests;
  if (_failLoads > 0) {
    // A forced failure uses up one request and leaves any load in progress or ready interstitial
    // as it was.
    --_failLoads;
    Later([this] { _loadFailed.OnNext(kNoFill); });
    return;
  }
  if (_interstitialReady) {
    Later([this] { _ready.OnNext(eng::Unit{}); });
    return;
  }
  _loading = true;
  // A request during a load restarts the delay: with 1.5 seconds, asking at 10.0 and again at 11.0
  // makes it ready at 12.5.
  _readyAt = _now + _timing.ReadySeconds;
}

void LocalAdsMediation::ShowInterstitial(const std::string& placement) {
  // Interstitials and rewarded videos share one screen slot, so either kind blocks the other.
  if (!_interstitialReady || IsShowing()) {
    Later([this] { _showFailed.OnNext(kNotReady); });
    return;
  }
  _interstitialReady = false;
  _showing = Showing::Interstitial;
  _placement = placement;
  _showEndsAt = _now + _timing.ShowSeconds;
  Later([this, placement] {
    _opened.OnNext(placement);
    _paid.OnNext(placement);
  });
}

void LocalAdsMediation::ShowRewardedVideo(const std::string& placement) {
  if (IsShowing()) {
    Later([this] { _rewardedShowFailed.OnNext(kNotReady); });
    return;
  }
  _showing = Showing::Rewarded;
  _placement = placement;
  _showEndsAt = _now + _timing.ShowSeconds;
  Later([this, placement] { _rewardedOpened.OnNext(placement); });
}

void LocalAdsMediation::Close() {
  if (!IsShowing()) return;
  const bool rewarded = IsShowingRewarded();
  _showing = Showing::None;
  const std::string placement = _placement;
  if (rewarded) Later([this, placement] { _rewardedClosed.OnNext(placement); });
  else Later([this, placement] { _closed.OnNext(placement); });
}

void LocalAdsMediation::Tick(double now) {
  _now = now;
  // Only what was queued before this frame: an event's handler may ask for more, and that
  // answer waits for the next frame.
  std::deque<std::function<void()>> due;
  // The swap also keeps handlers that queue new events from changing the deque being iterated.
  due.swap(_queue);
  for (auto& event : due) event();
  // Before Init, queued answers are still delivered, but no load finishes.
  if (!_initialised) return;
  if (!_rewardedAnnounced) {
    _rewardedAnnounced = true;
    Later([this] { _rewardedAvailability.OnNext(true); });
  }
  // A load that falls due during a pause becomes ready on the first Tick after resuming.
  if (_loading && !_paused && now >= _readyAt) {
    _loading = false;
    _interstitialReady = true;
    Later([this] { _ready.OnNext(eng::Unit{}); });
  }
  if (IsShowing() && now >= _showEndsAt) {
    const Showing was = _showing;
    _showing = Showing::None;
    const std::string placement = _placement;
    if (was == Showing::Interstitial) {
      Later([this, placement] {
        _completed.OnNext(placement);
        _closed.OnNext(placement);
      });
    } else {
      Later([this, placement] {
        _rewarded.OnNext(placement);
        _rewardedClosed.OnNext(placement);
      });
    }
  }
}

}  // namespace game
