/*
 * Joins the arsenal view to the shared GameEvents values, the player's profile and the economy.
 * Button handlers write the selected rifle, selected part, proposed part or arsenal state into
 * those values, and the subscriptions made in Initialize carry the change on to the view. One
 * handler's write can therefore set off others before its next line runs, which is why the order
 * of writes matters. Inject has to come before Initialize, and Dispose ends the subscriptions.
 */
#include "game/ui/UiArsenalController.h"

#include <memory>
#include <utility>

#include "engine/rx/Operators.h"
#include "game/config/WeaponsConfig.h"
#include "game/core/GameController.h"
#include "game/core/GameEvents.h"
#include "game/economy/IGcProposals.h"
#include "game/economy/IGcUpgrades.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/profile/GameProfile.h"
#include "game/ui/IUiArsenalView.h"
#include "game/ui/IUiRenderActivator.h"
#include "game/ui/IWeakWeaponPopupController.h"
#include "game/ui/UiNavigator.h"

namespace game {

void UiArsenalController::Inject(eng::Injector& in) {
  // A main scope wired for a narrower purpose (tools, tests) may have no arsenal screen:
  // the controller then does nothing.
  _arsenalView = in.TryGet<IUiArsenalView>();
  // Initialize insists on the view, events, profile, upgrades, proposals and navigator. The render
  // activator, weapons config, game controller, effects spawner and weak weapon popup may be null,
  // and each use of them is guarded.
  _renderActivator = in.TryGet<IUiRenderActivator>();
  _gameEvents = in.TryGet<GameEvents>();
  _gameProfile = in.TryGet<GameProfile>();
  _gcUpgrades = in.TryGet<IGcUpgrades>();
  _gcProposals = in.TryGet<IGcProposals>();
  _uiNavigator = in.TryGet<IUiNavigator>();
  _weaponsConfig = in.TryGet<WeaponsConfig>();
  _gameController = in.TryGet<IGameController>();
  _effectsSpawner = in.TryGet<IEffectsSpawner>();
  _weakWeaponPopup = in.TryGet<IWeakWeaponPopupController>();
}

// These getters read live values and keep no copy, so a handler that writes a value and reads it
// again sees the new one. They need the events and the profile to have been injected.
EWeapon UiArsenalController::SelectedWeapon() const { return _gameEvents->SelectedWeapon.Value(); }
EPart UiArsenalController::SelectedPart() const { return _gameEvents->SelectedPart.Value(); }
EArsenalState UiArsenalController::CurArsenalState() const { return _gameEvents->CurArsenalState.Value(); }
EPart UiArsenalController::ProposedPart() const { return _gameEvents->ProposedPart.Value(); }
EWeapon UiArsenalController::CurrentWeapon() const { return _gameProfile->CurrentWeapon.Value(); }

// The other parts, None included, give false, so ScrollTo filters None out before asking.
bool UiArsenalController::IsLeftPart(EPart part) { return part == EPart::Barrel || part == EPart::Cartridges || part == EPart::Body; }

// An entry in the profile is not enough: its IsBought flag must be set too. A rifle with no entry
// counts as not owned.
bool UiArsenalController::IsOwned(EWeapon weapon) const {
  if (weapon == EWeapon::None) return false;
  const auto it = _gameProfile->Weapons.find(weapon);
  return it != _gameProfile->Weapons.end() && it->second.IsBought.Value();
}

// Without one of the six required services nothing is subscribed, so no handler below is reached
// from here.
void UiArsenalController::Initialize() {
  if (!_arsenalView || !_gameEvents || !_gameProfile || !_gcUpgrades || !_gcProposals || !_uiNavigator) return;
  GameEvents& events = *_gameEvents;
  _lifetimeDisposables += events.CurArsenalState.Subscribe([this](const EArsenalState& s) { _arsenalView->SetArsenalState(s); });
  // 1, 2: opening, and closed whenever the screen is another.
  _lifetimeDisposables += _uiNavigator->State().Subscribe([this](const EUiState& s) {
    if (s == EUiState::Arsenal) OnArsenalOpened();
  });
  _lifetimeDisposables += _uiNavigator->State().Subscribe([this](const EUiState& s) {
    // Leaving the screen resets the state to None, so the next opening starts from a known state.
    if (s != EUiState::Arsenal) SetArsenalState(EArsenalState::None);
  });
  // 3: a rifle picked (the value present now is not a pick).
  _lifetimeDisposables += (events.SelectedWeapon | eng::rx::Skip(1)).Subscribe([this](const EWeapon& w) {
    // OnArsenalOpened forces a notification, so this also runs when the screen opens on the rifle
    // already selected, and so fills in its name, lock and proposed part.
    if (w != EWeapon::None) OnWeaponSelect(w);
  });
  // 4
  _lifetimeDisposables += _gameProfile->CurrentWeapon.Subscribe([this](const EWeapon&) { RefreshEquipButton(); });
  // 5: into the parts list from anywhere but the start panel.
  auto previous = std::make_shared<EArsenalState>(EArsenalState::None);
  // The shared pointer keeps the last state between calls. From GoUpgrade to Upgrade a part is
  // chosen for the player; from Start to Upgrade it is not, because there the player has just
  // picked a part and that pick must stand.
  _lifetimeDisposables += events.CurArsenalState.Subscribe([this, previous](const EArsenalState& s) {
    const EArsenalState before = std::exchange(*previous, s);
    if (s == EArsenalState::Upgrade && before != EArsenalState::Start && before != EArsenalState::Upgrade) OnEnterUpgrades();
  });
  // 6: the mission's last wish bought.
  _lifetimeDisposables += _gcUpgrades->OnProposedUpgraded().Subscribe([this](const WeaponPurchase&) {
    // While the selected rifle still has proposals, or outside play mode, the parts list stays
    // open.
    if (_gcProposals->HasProposals(SelectedWeapon()) || !_gameEvents->IsArsenalPlayState) return;
    SetArsenalState(EArsenalState::Start);
    _gameEvents->SelectedPart.SetValue(EPart::None);
  });
  // 7: a part picked opens the parts list; only on the arsenal screen, so a selection kept
  // from the last level never moves the closed arsenal behind the map.
  _lifetimeDisposables += events.SelectedPart.Subscribe([this](const EPart& p) {
    // None is a cleared selection, not a pick, so handlers can reset the part without reopening
    // the parts list.
    if (p == EPart::None || CurArsenalState() == EArsenalState::Upgrade) return;
    if (_uiNavigator->State().Value() != EUiState::Arsenal) return;
    SetArsenalState(EArsenalState::Upgrade);
  });
  // 8
  _lifetimeDisposables += _arsenalView->OnGoUpgrade().Subscribe([this](const eng::Unit&) { OnGoUpgrade(); });
  _lifetimeDisposables += _arsenalView->OnBuy().Subscribe([this](const eng::Unit&) { OnBuyWeapon(); });
  _lifetimeDisposables += _arsenalView->OnUpgrade().Subscribe([this](const eng::Unit&) { OnUpgrade(); });
  _lifetimeDisposables += _arsenalView->OnEquip().Subscribe([this](const eng::Unit&) { OnEquip(); });
  _lifetimeDisposables += _arsenalView->OnBack().Subscribe([this](const eng::Unit&) { OnBack(); });
  _lifetimeDisposables += _arsenalView->OnStart().Subscribe([this](const eng::Unit&) { OnStart(); });
  // 9
  _lifetimeDisposables += events.SelectedPart.Subscribe([this](const EPart&) { Refresh(); });
  // These streams cover the selection, the rifle in hand, money, purchases and the panel state,
  // which Refresh reads. IsArsenalPlayState has no subscription here and is read afresh on each
  // run.
  _lifetimeDisposables += events.SelectedWeapon.Subscribe([this](const EWeapon&) { Refresh(); });
  _lifetimeDisposables += _gameProfile->CurrentWeapon.Subscribe([this](const EWeapon&) { Refresh(); });
  _lifetimeDisposables += _gameProfile->Money.Subscribe([this](const int&) { Refresh(); });
  _lifetimeDisposables += _gcUpgrades->OnBought().Subscribe([this](const WeaponPurchase&) { Refresh(); });
  _lifetimeDisposables += events.CurArsenalState.Subscribe([this](const EArsenalState&) { Refresh(); });
}

// The view is not told here: it follows through the first subscription in Initialize, as do the
// other listeners to the state.
void UiArsenalController::SetArsenalState(EArsenalState state) { _gameEvents->CurArsenalState.SetValue(state); }

void UiArsenalController::OnArsenalOpened() {
  const EWeapon current = CurrentWeapon();
  // With no rifle in hand the screen opens on DefaultWeapon, which may be unowned and then leads
  // to the buy panel.
  const EWeapon w = current != EWeapon::None ? current : DefaultWeapon;
  // Forced, so that reopening on the same rifle and part still reaches the subscribers.
  _gameEvents->SelectedWeapon.SetValueAndForceNotify(w);
  _gameEvents->SelectedPart.SetValueAndForceNotify(DefaultPart);
  if (_renderActivator) _renderActivator->SetActiveWeapon(w);
  // Must come after the part is set: that notification can pass through the part subscription and
  // move the state to Upgrade, and this line brings it back to the rifle's own panel.
  SetArsenalState(IsOwned(w) ? EArsenalState::GoUpgrade : EArsenalState::Buy);
  _arsenalView->SetContent(true);
}

// Brings all that depends on the rifle into line: panel, showcase, name, lock and proposed part.
void UiArsenalController::OnWeaponSelect(EWeapon weapon) {
  const bool owned = IsOwned(weapon);
  SetArsenalState(owned ? EArsenalState::GoUpgrade : EArsenalState::Buy);
  if (_renderActivator) _renderActivator->SetActiveWeapon(weapon);
  if (_weaponsConfig) {
    const auto it = _weaponsConfig->HeroWeapons.find(weapon);
    // A rifle missing from the config gets an empty name, so the previous rifle's name does not
    // stay on screen.
    _arsenalView->SetWeaponName(it != _weaponsConfig->HeroWeapons.end() ? it->second.Name : std::string());
  }
  _arsenalView->SetWeaponBought(owned);
  // Stored per selected rifle for OnEnterUpgrades and SelectProposedPart to read later.
  _gameEvents->ProposedPart.SetValue(_gcProposals->GetProposedPart(weapon));
}

void UiArsenalController::OnEnterUpgrades() {
  const EPart proposed = ProposedPart();
  // In play mode with Body proposed, Body is selected and the strip goes to its left end. Outside
  // play mode, or with nothing proposed, it is Barrel.
  const EPart part = proposed != EPart::None && _gameEvents->IsArsenalPlayState ? proposed : EPart::Barrel;
  _gameEvents->SelectedPart.SetValue(part);
  ScrollTo(part);
}

void UiArsenalController::ScrollTo(EPart part) {
  if (part != EPart::None) _arsenalView->SwipePartContent(IsLeftPart(part));
}

void UiArsenalController::OnBuyWeapon() {
  const EWeapon w = SelectedWeapon();
  // Asked before Buy so that a lack of money gets its own hint; a refusal by Buy itself ends
  // quietly with nothing changed on screen.
  if (!_gcUpgrades->IsEnoughMoneyToBuyWeapon(w)) {
    _arsenalView->PlayNoMoney();
    return;
  }
  if (!_gcUpgrades->Buy(w)) return;
  if (_effectsSpawner && _renderActivator) _effectsSpawner->Spawn(_renderActivator->NearPos(), EEffect::WeaponUpgraded);
  SetArsenalState(EArsenalState::GoUpgrade);
  // Told directly, because the selected rifle has not changed and so OnWeaponSelect does not run
  // to lift the lock.
  _arsenalView->SetWeaponBought(true);
  if (_renderActivator) _renderActivator->ResetRotator();
  _uiNavigator->ShowHide(EUiElem::NewGunWindow, true);
}

void UiArsenalController::OnGoUpgrade() {
  // This state change also selects a part, through OnEnterUpgrades.
  SetArsenalState(EArsenalState::Upgrade);
  _arsenalView->SetContent(false);
}

void UiArsenalController::OnUpgrade() {
  const EWeapon w = SelectedWeapon();
  const EPart p = SelectedPart();
  // A part at its maximum (or none selected) has nothing to buy, so nothing to miss either.
  if (p == EPart::None || _gcUpgrades->IsMaxLevel(w, p)) return;
  // Same order as for a rifle: first the money hint, then Buy, whose refusal stops the effect and
  // the hint.
  if (!_gcUpgrades->IsEnoughMoneyToUpgrade(w, p)) {
    _arsenalView->PlayNoMoney();
    return;
  }
  if (!_gcUpgrades->Buy(w, p)) return;
  if (_effectsSpawner && _renderActivator) _effectsSpawner->Spawn(_renderActivator->NearPos(), EEffect::WeaponUpgraded);
  _arsenalView->PlayUpgraded();
  // The purchase may have met the proposal, so it is asked for again. In play mode a remaining
  // proposal is selected at once; when none remain, the OnProposedUpgraded subscription shows the
  // start panel instead.
  _gameEvents->ProposedPart.SetValue(_gcProposals->GetProposedPart(w));
  if (ProposedPart() != EPart::None && _gameEvents->IsArsenalPlayState) SelectProposedPart();
}

void UiArsenalController::SelectProposedPart() {
  const EPart proposed = ProposedPart();
  // With no proposal the choice falls to Barrel, or to Cartridges once Barrel is at its maximum.
  if (proposed != EPart::None)
    _gameEvents->SelectedPart.SetValue(proposed);
  else
    _gameEvents->SelectedPart.SetValue(_gcUpgrades->IsMaxLevel(SelectedWeapon(), EPart::Barrel) ? EPart::Cartridges : EPart::Barrel);
  ScrollTo(proposed);
}

void UiArsenalController::OnEquip() {
  // Only a rifle the player owns goes into the hand.
  if (IsSelectedOwned()) _gameProfile->CurrentWeapon.SetValue(SelectedWeapon());
}

void UiArsenalController::OnBack() {
  // Back goes one step at a time: from the rifle panels out to the map, from the parts list or
  // start panel to the rifle list. Going to the map also resets the state to None through the
  // navigator subscription.
  switch (CurArsenalState()) {
    case EArsenalState::Buy:
    case EArsenalState::GoUpgrade:
      _uiNavigator->SetState(EUiState::Map);
      break;
    case EArsenalState::Upgrade:
    case EArsenalState::Start:
      SetArsenalState(IsSelectedOwned() ? EArsenalState::GoUpgrade : EArsenalState::Buy);
      _arsenalView->SetContent(true);
      // Clearing the part leaves the state just set alone, since the part subscription ignores
      // None.
      _gameEvents->SelectedPart.SetValue(EPart::None);
      break;
    case EArsenalState::None:
      break;
  }
}

void UiArsenalController::OnStart() {
  // Asks about the rifle in hand, not the selected one, as that is the one taken into the mission.
  // Without a popup service the player goes straight on.
  if (_weakWeaponPopup && _gcProposals->HasProposals(CurrentWeapon())) {
    _weakWeaponPopup->Open();
    return;
  }
  if (_gameController) _gameController->Arsenal_OnExit();
}

// The same pair of steps as after the last proposed upgrade; clearing the part does not leave the
// Start state.
void UiArsenalController::EnableStartButton() {
  SetArsenalState(EArsenalState::Start);
  _gameEvents->SelectedPart.SetValue(EPart::None);
}

// Works only from present values, so several runs for one action end in the same picture.
void UiArsenalController::Refresh() {
  RefreshEquipButton();
  RefreshButtonsGlow();
  RefreshPrices();
}

void UiArsenalController::RefreshEquipButton() {
  // In play mode with the selected rifle in hand, the play button replaces the equip button.
  // Selecting another rifle brings the equip button back.
  const bool inHand = SelectedWeapon() == CurrentWeapon();
  _arsenalView->SetEquipInteract(!inHand);
  _arsenalView->SwitchEquipPlayButtons(_gameEvents->IsArsenalPlayState && inHand);
}

void UiArsenalController::RefreshButtonsGlow() {
  const EWeapon w = SelectedWeapon();
  const EArsenalState s = CurArsenalState();
  const bool play = _gameEvents->IsArsenalPlayState;
  // The play glow waits until the selected rifle has no proposals left; the buy glow needs enough
  // money for the rifle.
  _arsenalView->SetPlayButtonGlow(s == EArsenalState::GoUpgrade && play && w != EWeapon::None && !_gcProposals->HasProposals(w));
  _arsenalView->SetBuyButtonGlow(s == EArsenalState::Buy && w != EWeapon::None && _gcUpgrades->IsEnoughMoneyToBuyWeapon(w));
}

void UiArsenalController::RefreshPrices() {
  const EArsenalState s = CurArsenalState();
  const EWeapon w = SelectedWeapon();
  // GoUpgrade and Start offer nothing at a price, so only the warning tint is cleared and the
  // price texts stay as they were.
  if (s == EArsenalState::GoUpgrade || s == EArsenalState::Start || w == EWeapon::None) {
    _arsenalView->SetNotEnoughMoney(false);
    return;
  }
  if (IsSelectedOwned()) {
    const EPart p = SelectedPart();
    // None counts as at maximum, which also keeps it from being passed to the economy calls. The
    // result is the text MAX, a disabled button and no warning tint.
    const bool atMax = p == EPart::None || _gcUpgrades->IsMaxLevel(w, p);
    // Nothing left to buy is never short of money.
    _arsenalView->SetNotEnoughMoney(!atMax && !_gcUpgrades->IsEnoughMoneyToUpgrade(w, p));
    _arsenalView->SetUpgradeInteract(!atMax);
    if (atMax)
      _arsenalView->SetUpgradePrice(std::string("MAX"));
    else
      _arsenalView->SetUpgradePrice(_gcUpgrades->GetNextPrice(w, p));
    return;
  }
  // A rifle not owned is priced as a whole, whatever part is selected.
  _arsenalView->SetNotEnoughMoney(!_gcUpgrades->IsEnoughMoneyToBuyWeapon(w));
  _arsenalView->SetBuyPrice(_gcUpgrades->GetPrice(w));
}

}  // namespace game
