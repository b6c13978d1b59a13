// UiArsenalController: the arsenal screen for one level. Opening shows the rifle in hand;
// the player selects rifles and parts, buys, equips and upgrades, and in play mode (on the
// way into a mission) is led to the part the mission asks for and leaves through the start
// or play button to the briefing. Its own state (EArsenalState) says which panel shows.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/config/EPart.h"
#include "game/config/EWeapon.h"
#include "game/core/EArsenalState.h"
#include "game/ui/IUiArsenalController.h"

namespace game {

class IUiArsenalView;
class IUiRenderActivator;
class IUiNavigator;
class IGcUpgrades;
class IGcProposals;
class IGameController;
class IEffectsSpawner;
class IWeakWeaponPopupController;
class GameEvents;
struct GameProfile;
struct WeaponsConfig;

class UiArsenalController final : public IUiArsenalController, public eng::IInitializable, public eng::IDisposable {
 public:
  static constexpr EWeapon DefaultWeapon = EWeapon::CxAuto;
  static constexpr EPart DefaultPart = EPart::Scope;

  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  void EnableStartButton() override;
  void SelectProposedPart() override;

  EWeapon SelectedWeapon() const;
  EPart SelectedPart() const;
  EArsenalState CurArsenalState() const;
  EPart ProposedPart() const;
  EWeapon CurrentWeapon() const;

  // Which end of the parts strip holds a part: true left, false right; None does not scroll.
  static bool IsLeftPart(EPart part);

 private:
  void SetArsenalState(EArsenalState state);
  void OnArsenalOpened();
  void OnWeaponSelect(EWeapon weapon);
  void OnEnterUpgrades();
  void OnBuyWeapon();
  void OnGoUpgrade();
  void OnUpgrade();
  void OnEquip();
  void OnBack();
  void OnStart();
  void ScrollTo(EPart part);
  bool IsOwned(EWeapon weapon) const;
  bool IsSelectedOwned() const { return IsOwned(SelectedWeapon()); }
  void Refresh();
  void RefreshEquipButton();
  void RefreshButtonsGlow();
  void RefreshPrices();

  IUiArsenalView* _arsenalView = nullptr;
  IUiRenderActivator* _renderActivator = nullptr;
  GameEvents* _gameEvents = nullptr;
  GameProfile* _gameProfile = nullptr;
  IGcUpgrades* _gcUpgrades = nullptr;
  IGcProposals* _gcProposals = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  const WeaponsConfig* _weaponsConfig = nullptr;
  IGameController* _gameController = nullptr;
  IEffectsSpawner* _effectsSpawner = nullptr;
  IWeakWeaponPopupController* _weakWeaponPopup = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
