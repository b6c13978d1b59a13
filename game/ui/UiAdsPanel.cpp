/*
 * Polls the advertisement provider every frame and mirrors its state into the panel, so nothing
 * here remembers whether one is playing. The close button only tells the provider; the panel goes
 * away once an update finds it no longer showing.
 */
#include "game/ui/UiAdsPanel.h"

#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "game/services/KorvantaStartup.h"
#include "game/services/LocalAdsMediation.h"

namespace game {

void UiAdsPanel::Inject(eng::Injector& in) {
  if (auto* startup = in.TryGet<KorvantaStartup>()) _mediation = &startup->Mediation();
}

void UiAdsPanel::Describe(eng::Fields& f) {
  f.Field("_panel", Panel);
  f.Field("_closeButton", CloseButton);
  f.Field("_countdown", Countdown);
  f.Field("_kind", Kind);
}

void UiAdsPanel::OnCreate() {
  if (eng::Button* b = CloseButton.Get())
    _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) {
      if (_mediation) _mediation->Close();
    });
  // Sets the panel's visibility at creation instead of leaving it as laid out until the first
  // update.
  OnUpdate();
}

void UiAdsPanel::OnUpdate() {
  const bool showing = _mediation && _mediation->IsShowing();
  eng::GameObject* panel = Panel.Get();
  if (panel && panel->IsActiveSelf() != showing) panel->SetActive(showing);
  if (!showing) return;
  // Rounded up, so 4.2 s left reads 5 and 0 appears only when no time remains.
  if (eng::Text* t = Countdown.Get()) t->Content = std::to_string(static_cast<int>(std::ceil(_mediation->SecondsLeft())));
  if (eng::Text* t = Kind.Get()) t->Content = _mediation->IsShowingRewarded() ? "REWARDED VIDEO" : "ADVERTISEMENT";
}

}  // namespace game
