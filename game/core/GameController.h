// GameController: ends a won level: pays the reward, moves to the next level, asks for an
// interstitial from level 11 on, and closes the arsenal into the briefing. Main scope.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"

namespace game {

class IGcLevel;
class IScenesManager;
class IAdsManager;
class IUiLoading;
class IUiNavigator;
class LevelProxy;
class LevelState;
struct GameProfile;
struct BalanceConfig;

class IGameController {
 public:
  virtual ~IGameController() = default;
  virtual int GetLevelReward() const = 0;
  virtual int GetHeadshotsBonus() const = 0;
  virtual void WinSreen_OnNext() = 0;
  virtual void UpgradesScreen_OnExit() = 0;
  virtual void Arsenal_OnExit() = 0;
};

class GameController final : public IGameController, public eng::IDisposable {
 public:
  // Interstitials start once the level about to load is above this number.
  static constexpr int kFirstLevelWithInterstitials = 11;

  void Inject(eng::Injector& in);
  // Wiring without a container (tests, tools).
  struct Deps {
    IGcLevel* GcLevel;
    LevelProxy* Proxy;
    GameProfile* Profile;
    IUiNavigator* UiNavigator;
    IScenesManager* ScenesManager;
    IAdsManager* AdsManager;
    const BalanceConfig* Balance;
    IUiLoading* UiLoading;
  };
  void Wire(const Deps& d) { _d = d; }

  LevelState* GetLevelState() const;
  int GetLevelReward() const override;
  int GetHeadshotsBonus() const override;
  void WinSreen_OnNext() override;
  void UpgradesScreen_OnExit() override;
  void Arsenal_OnExit() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }
  // Ad requests still waiting for their level (an answered one is let go at once).
  size_t PendingAdRequests() const { return _lifetimeDisposables.Count(); }

 private:
  void GiveLevelReward();
  void GoToNextLevel();

  Deps _d{};
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
