// UiArsenalView: the arsenal screen of "Main": the weapon and parts lists, the four
// action panels (buy, go to upgrades, upgrade, start), prices, the rifle's name over the
// showcase with its lock, the equip button that turns into the play button, the
// not-enough-money and upgraded hints and the button glows.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/ui/AppearMoveUpTween.h"
#include "game/ui/IUiArsenalView.h"
#include "game/ui/UiButtonGlow.h"

namespace game {

// The widgets are public handles listed in Describe, while the commands stay private and go out
// only as observables. Outside code can thus listen to a press but not fire one through the
// interface.
class UiArsenalView : public eng::Component, public IUiArsenalView {
 public:
  // PlayButton stands in for EquipButton in play mode; StartButton belongs to the start panel.
  // Both raise OnStart.
  eng::Handle<eng::Button> GoUpgradeButton, UpgradeButton, EquipButton, BuyButton, BackButton, StartButton, PlayButton;
  // SetArsenalState shows at most one of these four.
  eng::Handle<eng::GameObject> GoUpgradePanel, UpgradePanel, BuyPanel, StartPanel;
  eng::Handle<eng::GameObject> Weapons, Parts;
  eng::Handle<eng::Text> BuyPrice, UpgradePrice, WeaponName;
  // Tints for the price texts: the first replaces either default while money is short.
  eng::Color NoMoneyTextColor{0.9f, 0.25f, 0.2f, 1.f}, DefaultUpgradeTextColor{1.f, 1.f, 1.f, 1.f}, DefaultBuyTextColor{1.f, 1.f, 1.f, 1.f};
  eng::Handle<eng::GameObject> WeaponRender, WeaponLocked;
  eng::Handle<eng::Image> EquipButtonImage;
  eng::Handle<eng::Text> EquipButtonText;
  // Either name may be empty, and the equip button's picture is then not changed for that case.
  std::string CanEquipSprite, EquippedSprite;
  // Text tints of the equip button: nearly black while the rifle can be equipped, mid grey once it
  // is in hand.
  eng::Color CanEquipColor{0.06f, 0.07f, 0.08f, 1.f}, EquippedColor{0.5f, 0.5f, 0.5f, 1.f};
  eng::Handle<AppearMoveUpTween> NotEnoughMoney, UpgradedHint;
  eng::Handle<UiButtonGlow> PlayButtonGlow, BuyButtonGlow;
  // Scrolled only to its two ends, by SwipePartContent.
  eng::Handle<eng::ScrollRect> PartsContentView;

  void OnCreate() override;
  void Describe(eng::Fields& f) override;

  const eng::IObservable<eng::Unit>& OnGoUpgrade() const override { return _onGoUpgrade; }
  const eng::IObservable<eng::Unit>& OnUpgrade() const override { return _onUpgrade; }
  const eng::IObservable<eng::Unit>& OnEquip() const override { return _onEquip; }
  const eng::IObservable<eng::Unit>& OnBuy() const override { return _onBuy; }
  const eng::IObservable<eng::Unit>& OnBack() const override { return _onBack; }
  const eng::IObservable<eng::Unit>& OnStart() const override { return _onStart; }
  // True shows the rifles, false the parts.
  void SetContent(bool isWeapons) override;
  void SetArsenalState(EArsenalState state) override;
  void SetBuyPrice(int price) override;
  // The number is formatted before display; the overload below shows its text as given.
  void SetUpgradePrice(int price) override;
  void SetUpgradePrice(const std::string& text) override;
  void SetNotEnoughMoney(bool notEnough) override;
  void SetWeaponBought(bool bought) override;
  void SetWeaponName(const std::string& name) override;
  void SetEquipInteract(bool canEquip) override;
  void SetUpgradeInteract(bool canUpgrade) override;
  void PlayNoMoney() override;
  void PlayUpgraded() override;
  void SetPlayButtonGlow(bool on) override;
  void SetBuyButtonGlow(bool on) override;
  void SwipePartContent(bool isLeft) override;
  void SwitchEquipPlayButtons(bool isPlay) override;

 private:
  // OnCreate ties the buttons to these. Seven buttons share six commands, as start and play use
  // the same one.
  eng::ReactiveCommand<> _onGoUpgrade, _onUpgrade, _onEquip, _onBuy, _onBack, _onStart;
};

}  // namespace game
