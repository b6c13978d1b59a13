// IUiArsenalView: the arsenal screen's widgets as the controller drives them: the six
// buttons' clicks (start and play are one stream), which list and which action panel show,
// prices, the rifle's name and lock, the equip/play button, the hints and the glows.
#pragma once

#include <string>

#include "engine/rx/IObservable.h"
#include "engine/rx/Unit.h"
#include "game/core/EArsenalState.h"

namespace game {

class IUiArsenalView {
 public:
  virtual ~IUiArsenalView() = default;
  virtual const eng::IObservable<eng::Unit>& OnGoUpgrade() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnUpgrade() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnEquip() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnBuy() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnBack() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnStart() const = 0;
  // The weapon list (true) or the parts list.
  virtual void SetContent(bool isWeapons) = 0;
  // Exactly one action panel for Buy, GoUpgrade, Upgrade and Start; none for None.
  virtual void SetArsenalState(EArsenalState state) = 0;
  virtual void SetBuyPrice(int price) = 0;
  virtual void SetUpgradePrice(int price) = 0;
  virtual void SetUpgradePrice(const std::string& text) = 0;
  virtual void SetNotEnoughMoney(bool notEnough) = 0;
  virtual void SetWeaponBought(bool bought) = 0;
  virtual void SetWeaponName(const std::string& name) = 0;
  virtual void SetEquipInteract(bool canEquip) = 0;
  virtual void SetUpgradeInteract(bool canUpgrade) = 0;
  virtual void PlayNoMoney() = 0;
  virtual void PlayUpgraded() = 0;
  virtual void SetPlayButtonGlow(bool on) = 0;
  virtual void SetBuyButtonGlow(bool on) = 0;
  virtual void SwipePartContent(bool isLeft) = 0;
  virtual void SwitchEquipPlayButtons(bool isPlay) = 0;
};

}  // namespace game
