/*
 * Passes button clicks on as commands for observers and writes the proposal rows; it decides
 * nothing about when to open or close.
 */
#include "game/ui/WeakWeaponPopupView.h"

#include "engine/core/Fields.h"

namespace game {

void WeakWeaponPopupView::OnCreate() {
  const auto forward = [this](const eng::Handle<eng::Button>& button, eng::ReactiveCommand<>& to) {
    // The inner lambda refers to the member command itself, so it stays valid after forward
    // returns. A button that is not assigned is skipped.
    if (eng::Button* b = button.Get()) _lifetimeDisposables += b->OnClick.Subscribe([&to](const eng::Unit&) { to.Execute(); });
  };
  forward(ExitButton, _onExit);
  forward(PlayButton, _onPlay);
  forward(ImproveButton, _onImprove);
}

void WeakWeaponPopupView::SetProposed(const std::string& name, int value, int number) {
  // A number without a row is ignored: with two rows, number 2 does nothing.
  if (number < 0 || static_cast<size_t>(number) >= Proposals.size()) return;
  const WeakWeaponPopupData& row = Proposals[static_cast<size_t>(number)];
  if (eng::GameObject* go = row.Object.Get()) go->SetActive(true);
  if (eng::Text* t = row.Text.Get()) t->Content = name + " " + std::to_string(value);
}

// Rows are only switched off; their old text stays until SetProposed writes over it.
void WeakWeaponPopupView::Clear() {
  for (const WeakWeaponPopupData& row : Proposals)
    if (eng::GameObject* go = row.Object.Get()) go->SetActive(false);
}

void WeakWeaponPopupView::Describe(eng::Fields& f) {
  f.Field("_exitButton", ExitButton);
  f.Field("_playButton", PlayButton);
  f.Field("_improveButton", ImproveButton);
  f.Field("_proposals", Proposals);
}

}  // namespace game
