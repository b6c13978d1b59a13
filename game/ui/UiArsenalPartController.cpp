/*
 * Ties one item of the parts list to the shared selection. A click writes the item's part into
 * GameEvents; the item then listens to the selected and proposed part, the arsenal state and
 * purchases, and compares each with its own part. Items thus never talk to one another: the one
 * losing the selection redraws from the same event as the one gaining it.
 */
#include "game/ui/UiArsenalPartController.h"

#include "engine/core/Fields.h"
#include "engine/di/Container.h"
#include "game/core/GameEvents.h"
#include "game/economy/IGcUpgrades.h"
#include "game/ui/UiArsenalPartView.h"

namespace game {

void UiArsenalPartController::Inject(eng::Injector& in) {
  _partView = in.Get<IUiArsenalPartView>();
  // A main scope wired for a narrower purpose (tools, tests) may lack the economy or the
  // events: the item then stays as authored.
  _gameEvents = in.TryGet<GameEvents>();
  // The part comes from the instance that UiArsenalPartInstaller binds in this scope.
  _partType = *in.Get<EPart>();
  _gcUpgrades = in.TryGet<IGcUpgrades>();
}

void UiArsenalPartController::Initialize() {
  if (!_gameEvents || !_gcUpgrades) return;
  GameEvents& events = *_gameEvents;
  // Forced, so clicking the part already selected is still announced to the listeners.
  _lifetimeDisposables += _partView->OnClick().Subscribe([this](const eng::Unit&) { _gameEvents->SelectedPart.SetValueAndForceNotify(_partType); });
  _lifetimeDisposables += events.SelectedPart.Subscribe([this](const EPart& p) { Refresh(p); });
  _lifetimeDisposables += events.ProposedPart.Subscribe([this](const EPart&) { Refresh(_gameEvents->SelectedPart.Value()); });
  _lifetimeDisposables += events.CurArsenalState.Subscribe([this](const EArsenalState& s) {
    // The selected rifle has no subscription here, so entering the parts list is where the strip
    // catches up with a newly chosen rifle.
    if (s == EArsenalState::Upgrade) Refresh(_gameEvents->SelectedPart.Value());
  });
  _lifetimeDisposables += _gcUpgrades->OnBought().Subscribe([this](const WeaponPurchase&) {
    const EPart selected = _gameEvents->SelectedPart.Value();
    // Each item redraws its strip after a purchase, but only the selected one plays the tween.
    RefreshStrokes(selected);
    if (selected == _partType) _partView->PlayUpgradedTween();
  });
}

void UiArsenalPartController::Refresh(EPart p) {
  const EPart selected = _gameEvents->SelectedPart.Value();
  // A proposal counts only in play mode. For a Barrel item with Barrel proposed there, selecting
  // Scope gives Applied and selecting Barrel gives Both; outside play mode they give None and
  // Selected.
  const bool proposed = _gameEvents->ProposedPart.Value() == _partType && _gameEvents->IsArsenalPlayState;
  EArsenalSelectionState state = EArsenalSelectionState::None;
  if (p == _partType) {
    // The announced part can be out of date if another listener has already moved the selection
    // on; the item then shows None.
    if (selected == _partType) state = proposed ? EArsenalSelectionState::Both : EArsenalSelectionState::Selected;
  } else if (selected != _partType && proposed) {
    state = EArsenalSelectionState::Applied;
  }
  _partView->SetSelection(state);
  RefreshStrokes(p);
}

void UiArsenalPartController::RefreshStrokes(EPart p) {
  const EWeapon w = _gameEvents->SelectedWeapon.Value();
  const int owned = _gcUpgrades->GetCurLevel(w, _partType);
  const int levels = _gcUpgrades->GetMaxLevel(w, _partType);
  // Levels are counted from 0, so the next one has index owned. With 2 of 5 owned, a selected item
  // gets next 2; at 5 of 5, or unselected, it gets -1.
  const int next = p == _partType && owned < levels ? owned : -1;
  _partView->SetStrokes(owned, next, levels);
}

void UiArsenalPartInstaller::InstallBindings(eng::Container& c) {
  c.Bind<UiArsenalPartController>().As<eng::IInitializable, eng::IDisposable>();
  c.Bind<UiArsenalPartView>().FromComponent().As<IUiArsenalPartView>();
  c.BindInstance(PartType);
}

void UiArsenalPartInstaller::Describe(eng::Fields& f) { f.Field("_partType", PartType); }

}  // namespace game
