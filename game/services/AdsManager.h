// AdsManager: decides when an interstitial may be shown (not with NoAds, not while one
// plays, not before the remote interval has run out in real time since the last one) and
// runs rewarded videos. A failed load is asked again on a later frame, each failure in a
// row waiting twice as long. Main scope.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/services/IAdsManager.h"
#include "game/util/Timer.h"

namespace game {

class IRemoteConfig;
class KorvantaSDK;
struct GameProfile;

class AdsManager final : public IAdsManager, public eng::IInitializable, public eng::ITickable, public eng::IDisposable {
 public:
  static constexpr float kFirstRetrySeconds = 2.f;
  static constexpr float kLongestRetrySeconds = 64.f;

  void Inject(eng::Injector& in);
  struct Deps {
    IRemoteConfig* RemoteConfig;
    GameProfile* Profile;
    KorvantaSDK* Sdk;  // none: nothing is ever ready
  };
  void Wire(const Deps& d) { _d = d; }

  void Initialize() override;
  void Tick() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  bool IsIntersEnabled() const override { return _isIntersEnabled; }
  void SetIntersEnabled(bool enabled) override { _isIntersEnabled = enabled; }
  void TryShowInter() override;
  void ShowRewardedVideo(std::function<void()> onReward, std::function<void()> onSkip) override;
  const eng::IReadOnlyReactiveProperty<bool>& IsPlaying() const override { return _isPlaying; }
  const eng::IReadOnlyReactiveProperty<bool>& IsRewardedAvailable() const override { return _isRewardedAvailable; }

  bool IsInterstitialReady() const { return _isInterstitialReady; }
  // Seconds the next retry waits after a failure (0: none pending).
  float PendingRetrySeconds() const { return _retryPending ? _retryDelay : 0.f; }

 private:
  void RestartInterval();
  void ScheduleLoad();
  void EndRewarded(bool rewarded);

  Deps _d{};
  eng::CompositeDisposable _lifetimeDisposables;
  bool _isInterstitialReady = false;
  Timer _interTimer{true};
  Timer _retryTimer{true};
  bool _retryPending = false;
  float _retryDelay = 0.f;
  std::function<void()> _rewardCallback;
  std::function<void()> _skipCallback;
  bool _isIntersEnabled = true;
  eng::ReactiveProperty<bool> _isPlaying{false};
  eng::ReactiveProperty<bool> _isRewardedAvailable{false};
};

}  // namespace game
