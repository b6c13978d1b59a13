/*
 * Carries out the arsenal controller's orders on the screen's widgets and hands button clicks back
 * as commands. It decides nothing about money or ownership: panels, lists, prices and glows are
 * set by separate calls, and the caller keeps them consistent. The small helpers at the top skip
 * handles that resolve to nothing, so a screen lacking some widgets still works.
 */
#include "game/ui/UiArsenalView.h"

#include "engine/core/Fields.h"
#include "engine/core/MathFields.h"
#include "game/ui/UiImages.h"
#include "game/util/NumberFormat.h"

namespace game {

namespace {
void ShowArsenalPart(const eng::Handle<eng::GameObject>& h, bool on) {
  if (eng::GameObject* go = h.Get()) go->SetActive(on);
}
// For handles to components: it switches the whole game object that carries the component, not
// just the component.
template <class C>
void ShowArsenalWidget(const eng::Handle<C>& h, bool on) {
  if (C* c = h.Get()) c->GetGameObject()->SetActive(on);
}
void SetArsenalText(const eng::Handle<eng::Text>& h, const std::string& s) {
  if (eng::Text* t = h.Get()) t->Content = s;
}
}  // namespace

void UiArsenalView::OnCreate() {
  const auto forward = [this](const eng::Handle<eng::Button>& button, eng::ReactiveCommand<>& to) {
    // The command is captured by reference, so it must outlive the subscription; the ones passed
    // below are members of this view.
    if (eng::Button* b = button.Get()) _lifetimeDisposables += b->OnClick.Subscribe([&to](const eng::Unit&) { to.Execute(); });
  };
  forward(GoUpgradeButton, _onGoUpgrade);
  forward(UpgradeButton, _onUpgrade);
  forward(EquipButton, _onEquip);
  forward(BuyButton, _onBuy);
  forward(BackButton, _onBack);
  forward(StartButton, _onStart);
  // Start and play buttons feed the same command, so a listener cannot tell which was pressed.
  forward(PlayButton, _onStart);
}

// The two lists exclude each other: one call shows one and hides the other.
void UiArsenalView::SetContent(bool isWeapons) {
  ShowArsenalPart(Weapons, isWeapons);
  ShowArsenalPart(Parts, !isWeapons);
}

// At most one panel is on; None matches no line and hides all four.
void UiArsenalView::SetArsenalState(EArsenalState state) {
  ShowArsenalPart(BuyPanel, state == EArsenalState::Buy);
  ShowArsenalPart(GoUpgradePanel, state == EArsenalState::GoUpgrade);
  ShowArsenalPart(UpgradePanel, state == EArsenalState::Upgrade);
  ShowArsenalPart(StartPanel, state == EArsenalState::Start);
}

void UiArsenalView::SetBuyPrice(int price) { SetArsenalText(BuyPrice, NumberFormat::N0(static_cast<int64_t>(price))); }
void UiArsenalView::SetUpgradePrice(int price) { SetArsenalText(UpgradePrice, NumberFormat::N0(static_cast<int64_t>(price))); }
// For words in place of a number, such as the MAX shown for a part with no level left to buy.
void UiArsenalView::SetUpgradePrice(const std::string& text) { SetArsenalText(UpgradePrice, text); }

// Both prices are tinted together, whichever panel is showing, and each goes back to its own
// default colour.
void UiArsenalView::SetNotEnoughMoney(bool notEnough) {
  if (eng::Text* t = BuyPrice.Get()) t->Tint = notEnough ? NoMoneyTextColor : DefaultBuyTextColor;
  if (eng::Text* t = UpgradePrice.Get()) t->Tint = notEnough ? NoMoneyTextColor : DefaultUpgradeTextColor;
}

// The lock takes the place of the rifle's render, so an unowned rifle is not shown.
void UiArsenalView::SetWeaponBought(bool bought) {
  ShowArsenalPart(WeaponRender, bought);
  ShowArsenalPart(WeaponLocked, !bought);
}

void UiArsenalView::SetWeaponName(const std::string& name) { SetArsenalText(WeaponName, name); }

void UiArsenalView::SetEquipInteract(bool canEquip) {
  if (eng::Button* b = EquipButton.Get()) b->Interactable = canEquip;
  // An empty sprite name leaves the button's present picture alone. The reference avoids copying
  // the chosen name.
  if (const std::string& sprite = canEquip ? CanEquipSprite : EquippedSprite; !sprite.empty()) SetImageSprite(EquipButtonImage.Get(), sprite);
  if (eng::Text* t = EquipButtonText.Get()) t->Tint = canEquip ? CanEquipColor : EquippedColor;
}

void UiArsenalView::SetUpgradeInteract(bool canUpgrade) {
  // Only the button changes here; the price or MAX text beside it is set by a separate call.
  if (eng::Button* b = UpgradeButton.Get()) b->Interactable = canUpgrade;
}

// Shown by switching its object on, whereas the upgraded hint is replayed by restarting its tween.
void UiArsenalView::PlayNoMoney() { ShowArsenalWidget(NotEnoughMoney, true); }

void UiArsenalView::PlayUpgraded() {
  if (AppearMoveUpTween* hint = UpgradedHint.Get()) hint->Restart();
}

// A glow is turned on and off with its whole object.
void UiArsenalView::SetPlayButtonGlow(bool on) { ShowArsenalWidget(PlayButtonGlow, on); }
void UiArsenalView::SetBuyButtonGlow(bool on) { ShowArsenalWidget(BuyButtonGlow, on); }

void UiArsenalView::SwipePartContent(bool isLeft) {
  // The scroll position runs from 0 at the left end to 1 at the right. For Barrel the controller
  // passes true, which gives 0.
  if (eng::ScrollRect* scroll = PartsContentView.Get()) scroll->SetNormalizedPosition(isLeft ? 0.f : 1.f);
}

// One button always replaces the other, so equip and play are not offered together.
void UiArsenalView::SwitchEquipPlayButtons(bool isPlay) {
  ShowArsenalWidget(EquipButton, !isPlay);
  ShowArsenalWidget(PlayButton, isPlay);
}

void UiArsenalView::Describe(eng::Fields& f) {
  // Keys are written out apart from the member names; a handle left unset simply stays empty.
  f.Field("_goUpgradeButton", GoUpgradeButton);
  f.Field("_upgradeButton", UpgradeButton);
  f.Field("_equipButton", EquipButton);
  f.Field("_buyButton", BuyButton);
  f.Field("_backButton", BackButton);
  f.Field("_startButton", StartButton);
  f.Field("_playButton", PlayButton);
  f.Field("_goUpgradePanel", GoUpgradePanel);
  f.Field("_upgradePanel", UpgradePanel);
  f.Field("_buyPanel", BuyPanel);
  f.Field("_startPanel", StartPanel);
  f.Field("_weapons", Weapons);
  f.Field("_parts", Parts);
  f.Field("_buyPrice", BuyPrice);
  f.Field("_upgradePrice", UpgradePrice);
  f.Field("_weaponName", WeaponName);
  f.Field("_noMoneyTextColor", NoMoneyTextColor);
  f.Field("_defaultUpgradeTextColor", DefaultUpgradeTextColor);
  f.Field("_defaultBuyTextColor", DefaultBuyTextColor);
  f.Field("_weaponRender", WeaponRender);
  f.Field("_weaponLocked", WeaponLocked);
  f.Field("_equipButtonImage", EquipButtonImage);
  f.Field("_equipButtonText", EquipButtonText);
  f.Field("_canEquipSprite", CanEquipSprite);
  f.Field("_equippedSprite", EquippedSprite);
  f.Field("_canEquipColor", CanEquipColor);
  f.Field("_equippedColor", EquippedColor);
  f.Field("_notEnoughMoney", NotEnoughMoney);
  f.Field("_upgradedHint", UpgradedHint);
  f.Field("_playButtonGlow", PlayButtonGlow);
  f.Field("_buyButtonGlow", BuyButtonGlow);
  f.Field("_partsContentView", PartsContentView);
}

}  // namespace game
