/*
 * Works out one stat's present and next values and pushes the whole row to its view. Initialize
 * subscribes SetView to the arsenal state, the selection, the equipped weapon, purchases and the
 * part's level, so the row is rebuilt from current data instead of being patched. A separate
 * subscription starts the view's flight when an upgrade touches this stat. The installer binds the
 * controller, the view and the stat in one scope, and Inject must run before Initialize.
 */
#include "game/ui/UiUpgradeController.h"

#include <charconv>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/di/Container.h"
#include "game/core/GameEvents.h"
#include "game/economy/IGcProposals.h"
#include "game/economy/IGcUpgrades.h"
#include "game/profile/GameProfile.h"
#include "game/ui/UiUpgradeView.h"
#include "game/util/NumberFormat.h"

namespace game {

namespace {
// The space before "s" is part of the unit, so a reload reads "2.5 s" but a range "100m". Stats
// not listed get no unit.
const char* StatUnit(EUpgrade u) {
  switch (u) {
    case EUpgrade::Reload: return " s";
    case EUpgrade::Stability: return "%";
    case EUpgrade::Range: return "m";
    case EUpgrade::Zoom: return "x";
    default: return "";
  }
}
}  // namespace

void UiUpgradeController::Inject(eng::Injector& in) {
  // The view and the stat are required, unlike the services looked up with TryGet.
  _uiUpgradeView = in.Get<IUiUpgradeView>();
  // A main scope wired for a narrower purpose (tools, tests) may lack the economy or the
  // events: the row then stays as authored.
  _gcUpgrades = in.TryGet<IGcUpgrades>();
  _gcProposals = in.TryGet<IGcProposals>();
  _gameProfile = in.TryGet<GameProfile>();
  _gameEvents = in.TryGet<GameEvents>();
  // Copies the value that UiUpgradeInstaller bound; the pointer is dereferenced at once, so the
  // scope must hold a stat.
  _upgrade = *in.Get<EUpgrade>();
}

std::string UiUpgradeController::DefaultFloat(float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is built from the range it filled.
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// With bars, a reload loss to 2.5 of 4 gives "<color=red>2.5<color=white>/4 s". Without them the
// next value is ignored.
std::string UiUpgradeController::ValueText(EUpgrade upgrade, float cur, float next, float max, bool barsActive, bool improves) {
  std::string text;
  if (barsActive && improves) {
    text = "<color=green>" + NumberFormat::Fixed(next, 2) + "<color=white>/" + NumberFormat::Fixed(max, 2);
  } else if (barsActive) {
    text = "<color=red>" + DefaultFloat(next) + "<color=white>/" + DefaultFloat(max);
  } else if (upgrade == EUpgrade::Stability) {
    // The casts drop the fraction instead of rounding: 72.8 of 100 shows as "72/100%".
    text = std::to_string(static_cast<int>(cur)) + "/" + std::to_string(static_cast<int>(max));
  } else {
    text = DefaultFloat(cur) + "/" + DefaultFloat(max);
  }
  return text + StatUnit(upgrade);
}

void UiUpgradeController::Initialize() {
  // SetView uses all four without checking, so if one is missing nothing is subscribed and SetView
  // never runs.
  if (!_gcUpgrades || !_gcProposals || !_gameProfile || !_gameEvents) return;
  GameEvents& events = *_gameEvents;
  _lifetimeDisposables += _gcUpgrades->OnUpgraded().Subscribe([this](const WeaponPurchase&) {
    // Compares against the weapon and part selected at that moment, not the purchase in the event.
    if (_gcUpgrades->HasUpgrade(_gameEvents->SelectedWeapon.Value(), _gameEvents->SelectedPart.Value(), _upgrade))
      _uiUpgradeView->PlayUpgradeTween();
  });
  _lifetimeDisposables += events.CurArsenalState.Subscribe([this](const EArsenalState&) { SetView(); });
  _lifetimeDisposables += events.SelectedWeapon.Subscribe([this](const EWeapon&) { SetView(); });
  _lifetimeDisposables += events.SelectedPart.Subscribe([this](const EPart&) { SetView(); });
  _lifetimeDisposables += _gameProfile->CurrentWeapon.Subscribe([this](const EWeapon&) { SetView(); });
  _lifetimeDisposables += _gcUpgrades->OnBought().Subscribe([this](const WeaponPurchase&) { SetView(); });
  // The level of the rifle and part selected now (looked up, never added to the profile).
  const auto weapon = _gameProfile->Weapons.find(events.SelectedWeapon.Value());
  if (weapon != _gameProfile->Weapons.end()) {
    const auto level = weapon->second.Upgrades.find(events.SelectedPart.Value());
    if (level != weapon->second.Upgrades.end()) _lifetimeDisposables += level->second.Subscribe([this](const int&) { SetView(); });
  }
}

void UiUpgradeController::SetView() {
  const EWeapon w = _gameEvents->SelectedWeapon.Value();
  const EPart p = _gameEvents->SelectedPart.Value();
  const EUpgrade u = _upgrade;
  // With no rifle selected there are no values to ask for, and the row keeps its last contents.
  if (w == EWeapon::None) return;
  const float cur = _gcUpgrades->GetCurValue(w, u);
  const float next = _gcUpgrades->GetNextValue(w, p, u);
  const float max = _gcUpgrades->GetMaxValue(w, u);
  const float min = _gcUpgrades->GetMinValue(w, u);
  const bool has = _gcUpgrades->HasUpgrade(w, p, u);
  const bool inverse = _gcUpgrades->IsInverse(u);
  // For an inverse stat a lower value is better: a reload falling from 3 to 2.5 would then count
  // as a gain. Equal values are not a gain either way.
  const bool improves = inverse ? next < cur : next > cur;
  // Ordinary stats fill as a share of the maximum, so 50 of 200 gives 0.25, and a maximum of 0
  // gives an empty bar instead of a division by zero. Inverse stats are placed between their
  // minimum and maximum.
  const float cur01 = inverse ? eng::InverseLerp(min, max, cur) : (max != 0.f ? cur / max : 0.f);
  const float next01 = inverse ? eng::InverseLerp(min, max, next) : (max != 0.f ? next / max : 0.f);
  // Bars need a real change, a part that affects this stat and the upgrade panel open; otherwise
  // the row shows only the current value.
  const bool barsActive = next != cur && has && _gameEvents->CurArsenalState.Value() == EArsenalState::Upgrade;
  IUiUpgradeView& view = *_uiUpgradeView;
  view.SetCurrentValue(ValueText(u, cur, next, max, barsActive, improves));
  view.SetBarsActive(barsActive, improves);
  // The solid bar ends where the coloured one takes over. With fills of 0.5 now and 0.6 next it
  // stops at 0.5; with 0.4 next it stops at 0.4 and the loss covers the rest.
  view.SetCurLevelFill(improves ? cur01 : next01);
  view.SetIncreaseFill(next01);
  view.SetDecreaseFill(cur01, next01);
  const bool play = _gameEvents->IsArsenalPlayState;
  // A requirement is marked only with a weapon equipped, in the play state, and when the level
  // proposes this stat. The equipped weapon only opens the check; the selected one is judged.
  if (_gameProfile->CurrentWeapon.Value() != EWeapon::None && play && _gcProposals->IsProposedOnLevel(u))
    view.SetUpgradeState(_gcProposals->IsProposedUpgrade(w, u) ? EArsenalUpgradeState::Warning : EArsenalUpgradeState::Complete);
  else
    view.SetUpgradeState(EArsenalUpgradeState::Normal);
  view.SetProposedValue(_gcProposals->GetProposedValue(u));
  view.SetComparisonActive(play);
  // The order sets how long this row's flight waits, so rows can start one after another.
  view.SetOrder(_gcUpgrades->GetUpgradeOrder(w, p, u));
}

// The stat is bound by its type, which is how the controller's Inject finds it.
void UiUpgradeInstaller::InstallBindings(eng::Container& c) {
  c.Bind<UiUpgradeController>().As<eng::IInitializable, eng::IDisposable>();
  c.Bind<UiUpgradeView>().FromComponent().As<IUiUpgradeView>();
  c.BindInstance(Upgrade);
}

void UiUpgradeInstaller::Describe(eng::Fields& f) { f.Field("_upgrade", Upgrade); }

}  // namespace game
