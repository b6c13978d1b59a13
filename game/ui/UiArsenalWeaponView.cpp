/*
 * Relays the button's click through the view's own command and writes name and ownership into the
 * widgets. Subscribers hold _onClick, not the button, so the relay made in OnCreate must exist
 * before clicks can reach them.
 */
#include "game/ui/UiArsenalWeaponView.h"

#include "engine/core/Fields.h"

namespace game {

void UiArsenalWeaponView::OnCreate() {
  if (eng::Button* b = Button.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onClick.Execute(); });
}

void UiArsenalWeaponView::SetName(const std::string& name) {
  if (eng::Text* t = Name.Get()) t->Content = name;
}

// The two images get opposite values, so each call replaces the whole ownership look.
void UiArsenalWeaponView::SetBought(bool bought) {
  if (eng::GameObject* go = BoughtImage.Get()) go->SetActive(bought);
  if (eng::GameObject* go = LockImage.Get()) go->SetActive(!bought);
}

void UiArsenalWeaponView::Describe(eng::Fields& f) {
  f.Field("_button", Button);
  f.Field("_name", Name);
  f.Field("_boughtImage", BoughtImage);
  f.Field("_lockImage", LockImage);
  f.Field("_weaponDatas", WeaponDatas);
}

}  // namespace game
