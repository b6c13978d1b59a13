/*
 * Passes magazine and reload changes from the hero's state to the counter by subscription, while
 * Tick polls the clock for the fill, which changes without any notification.
 */
#include "game/ui/UiBulletsController.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/config/LevelsConfig.h"
#include "game/gameplay/HeroState.h"
#include "game/ui/UiBulletsView.h"

namespace game {

void UiBulletsController::Inject(eng::Injector& in) {
  _bulletsView = in.TryGet<IUiBulletsView>();
  _heroState = in.TryGet<HeroState>();
  _levelSettings = in.TryGet<LevelSettings>();
}

void UiBulletsController::Initialize() {
  if (!_bulletsView || !_heroState) return;
  _lifetimeDisposables += _heroState->BulletsCur.Subscribe([this](const int& n) { _bulletsView->SetCurCount(n); });
  _lifetimeDisposables += _heroState->IsReload.Subscribe([this](const bool& r) {
    // Without level settings the normal counter is used.
    if (_levelSettings && _levelSettings->M16)
      _bulletsView->SetIsReloadM16(r);
    else
      _bulletsView->SetIsReload(r);
  });
}

void UiBulletsController::Tick() {
  if (!_bulletsView || !_heroState || !_heroState->IsReload.Value()) return;
  const float now = static_cast<float>(eng::Time::TimeSinceStart());
  // The clock must be the one the reload times were taken from. A reload from 10 to 12 seconds
  // gives a fill of 0.5 at 11.
  _bulletsView->SetReloadFill(eng::InverseLerp(_heroState->ReloadBgnTime, _heroState->ReloadEndTime, now));
}

}  // namespace game
