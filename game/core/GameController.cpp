#include "game/core/GameController.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/config/BalanceConfig.h"
#include "game/core/IScenesManager.h"
#include "game/core/IVeil.h"
#include "game/economy/IGcLevel.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"
#include "game/services/IAdsManager.h"
#include "game/ui/UiNavigator.h"

namespace game {

void GameController::Inject(eng::Injector& in) {
  _d.GcLevel = in.Get<IGcLevel>();
  _d.Proxy = in.Get<LevelProxy>();
  _d.Profile = in.Get<GameProfile>();
  _d.UiNavigator = in.Get<IUiNavigator>();
  _d.ScenesManager = in.Get<IScenesManager>();
  _d.AdsManager = in.Get<IAdsManager>();
  _d.Balance = in.Get<BalanceConfig>();
  _d.UiLoading = in.Get<IUiLoading>();
}

LevelState* GameController::GetLevelState() const { return _d.Proxy ? _d.Proxy->GetLevelState() : nullptr; }

int GameController::GetLevelReward() const {
  const auto& rewards = _d.Balance->LevelRewards;
  const int index = _d.GcLevel->LevelSceneIndex();
  // The content validator guarantees a reward per level; a short list still never reads out of bounds.
  if (index < 0 || static_cast<size_t>(index) >= rewards.size()) {
    eng::Log::Error("GameController", "no reward for level index " + std::to_string(index));
    return 0;
  }
  return rewards[static_cast<size_t>(index)];
}

int GameController::GetHeadshotsBonus() const {
  const LevelState* state = GetLevelState();
  return state ? _d.Balance->HeadshotBonus * state->HeadshotsCount : 0;
}

void GameController::WinSreen_OnNext() {
  GiveLevelReward();
  GoToNextLevel();
}

void GameController::UpgradesScreen_OnExit() { GoToNextLevel(); }

void GameController::Arsenal_OnExit() {
  IUiNavigator* nav = _d.UiNavigator;
  _d.UiLoading->SetFakeLoading([nav] { nav->SetState(EUiState::Menu); });
}

void GameController::GiveLevelReward() {
  eng::ReactiveProperty<int>& money = _d.Profile->Money;
  money.SetValue(money.Value() + GetLevelReward() + GetHeadshotsBonus());
}

void GameController::GoToNextLevel() {
  // A pending request waits for a level load with a number above 10, asks for one
  // interstitial then, and ends.
  // An answered request leaves the holder too, or every won level would keep one.
  auto request = std::make_shared<eng::DisposablePtr>();
  GameProfile* profile = _d.Profile;
  IAdsManager* ads = _d.AdsManager;
  eng::CompositeDisposable* held = &_lifetimeDisposables;
  *request = _d.ScenesManager->OnLevelSceneIsAboutToLoad().Subscribe([request, profile, ads, held](const eng::Unit&) {
    if (profile->LevelNumber.Value() < kFirstLevelWithInterstitials) return;
    ads->TryShowInter();
    const eng::DisposablePtr self = *request;  // keeps this subscriber alive to its end
    if (self && !held->Remove(*self)) self->Dispose();
  });
  _lifetimeDisposables += *request;
  _d.GcLevel->GoToLevelDelta(+1);
}

}  // namespace game
