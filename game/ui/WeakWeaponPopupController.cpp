/*
 * Keeps the popup's rows current in the background: each weapon change or upgrade runs Rebuild, so
 * Open only has to show the view. Open and Close change _isOpened together with the view's
 * visibility.
 */
#include "game/ui/WeakWeaponPopupController.h"

#include "game/core/GameController.h"
#include "game/economy/IGcProposals.h"
#include "game/economy/IGcUpgrades.h"
#include "game/profile/GameProfile.h"
#include "game/ui/WeakWeaponPopupView.h"

namespace game {

void WeakWeaponPopupController::Inject(eng::Injector& in) {
  _view = in.TryGet<IWeakWeaponPopupView>();  // none in scopes wired without the arsenal
  _gcProposals = in.TryGet<IGcProposals>();
  _gcUpgrades = in.TryGet<IGcUpgrades>();
  _gameProfile = in.TryGet<GameProfile>();
  _gameController = in.TryGet<IGameController>();
}

void WeakWeaponPopupController::Initialize() {
  // Nothing is subscribed unless all four are present, which lets Rebuild use its pointers
  // unchecked. The game controller is optional and is tested on play.
  if (!_view || !_gcProposals || !_gcUpgrades || !_gameProfile) return;
  _view->ShowHide(false);
  _lifetimeDisposables += _gameProfile->CurrentWeapon.Subscribe([this](const EWeapon&) { Rebuild(); });
  _lifetimeDisposables += _gcUpgrades->OnUpgraded().Subscribe([this](const WeaponPurchase&) { Rebuild(); });
  _lifetimeDisposables += _view->OnPlay().Subscribe([this](const eng::Unit&) {
    // Closed first, so IsOpened already reads false when the arsenal is left.
    Close();
    if (_gameController) _gameController->Arsenal_OnExit();
  });
  _lifetimeDisposables += _view->OnImprove().Subscribe([this](const eng::Unit&) { Close(); });
  _lifetimeDisposables += _view->OnExit().Subscribe([this](const eng::Unit&) { Close(); });
}

void WeakWeaponPopupController::Rebuild() {
  // Clearing first hides leftover rows: going from three proposals to one leaves only row 0 on,
  // and no weapon leaves none.
  _view->Clear();
  const EWeapon w = _gameProfile->CurrentWeapon.Value();
  if (w == EWeapon::None) return;
  const std::vector<LevelRequirementsData> wanted = _gcProposals->GetProposals(w);
  // Extra proposals are dropped: of five, the first three fill rows 0 to 2.
  for (size_t i = 0; i < wanted.size() && i < static_cast<size_t>(kMaxRows); ++i)
    _view->SetProposed(EUpgradeName(wanted[i].Upgrade), wanted[i].Value, static_cast<int>(i));
}

void WeakWeaponPopupController::Open() {
  if (!_view || !_gameProfile) return;
  _isOpened.SetValue(true);
  _view->ShowHide(true);
}

void WeakWeaponPopupController::Close() {
  _isOpened.SetValue(false);
  if (_view) _view->ShowHide(false);
}

}  // namespace game
