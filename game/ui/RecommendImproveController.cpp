/*
 * Recomputes the badge whenever the selected rifle changes or an upgrade is bought, and pushes the
 * result to the view.
 */
#include "game/ui/RecommendImproveController.h"

#include "game/core/GameEvents.h"
#include "game/economy/IGcProposals.h"
#include "game/economy/IGcUpgrades.h"
#include "game/ui/RecommendImproveView.h"

namespace game {

void RecommendImproveController::Inject(eng::Injector& in) {
  _view = in.TryGet<IRecommendImproveView>();  // none in scopes wired without the arsenal
  _gameEvents = in.TryGet<GameEvents>();
  _gcProposals = in.TryGet<IGcProposals>();
  _gcUpgrades = in.TryGet<IGcUpgrades>();
}

void RecommendImproveController::Initialize() {
  // With any of the four absent nothing is subscribed, which is why Refresh can use the pointers
  // unchecked.
  if (!_view || !_gameEvents || !_gcProposals || !_gcUpgrades) return;
  _lifetimeDisposables += _gameEvents->SelectedWeapon.Subscribe([this](const EWeapon&) { Refresh(); });
  _lifetimeDisposables += _gcUpgrades->OnBought().Subscribe([this](const WeaponPurchase&) { Refresh(); });
}

void RecommendImproveController::Refresh() {
  const EWeapon w = _gameEvents->SelectedWeapon.Value();
  const int count = w == EWeapon::None ? 0 : _gcProposals->GetProposalsCount(w);
  _view->SetCount(count);
  // The count is written first, then visibility: 3 proposals outside play state still set the text
  // to 3 but keep the badge hidden.
  _view->SetActive(count > 0 && _gameEvents->IsArsenalPlayState);
}

}  // namespace game
