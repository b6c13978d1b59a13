/*
 * Passes values from the controller to the HUD's widgets and turns widget input into the view's
 * own observables. OnStart makes the connections: button clicks run the matching command, and
 * slider moves update _zoomSliderValue. The setters work the other way and skip a widget whose
 * handle is empty, so a scene may leave some out.
 */
#include "game/ui/UiGameplayView.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "game/ui/UiImages.h"

namespace game {

namespace {
void SetActive(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// Overload for component handles: it switches the whole object that carries the component, not the
// component alone.
template <class C>
void SetActive(const eng::Handle<C>& h, bool on) {
  if (C* c = h.Get()) c->GetGameObject()->SetActive(on);
}
}  // namespace

void UiGameplayView::OnStart() {
  if (eng::Button* b = ZoomToggleButton.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onZoomToggle.Execute(); });
  if (eng::Button* b = ThermalButton.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onThermal.Execute(); });
  if (eng::Button* b = PauseButton.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { _onPause.Execute(); });
  if (eng::Slider* slider = ZoomSliderWidget.Get()) {
    // Takes over the slider's starting position, so readers do not see the default 0 until the
    // first move.
    _zoomSliderValue.SetValue(slider->NormalizedValue());
    // The raw argument is ignored, because ZoomSlider carries the normalized position and not the
    // widget's own units.
    _lifetimeDisposables +=
        slider->OnValueChanged.Subscribe([this, slider](const float&) { _zoomSliderValue.SetValue(slider->NormalizedValue()); });
  }
}

// Maps a 0 to 1 share onto the slider's range: with a range of 2 to 10, a value of 0.25 gives 2 +
// 0.25 * 8 = 4.
void UiGameplayView::SetZoomSlider(float value) {
  if (eng::Slider* slider = ZoomSliderWidget.Get())
    slider->SetValue(slider->MinValue + value * (slider->MaxValue - slider->MinValue));
  // Written here as well, so the value reaches ZoomSlider's readers even without a slider widget.
  _zoomSliderValue.SetValue(value);
}

void UiGameplayView::ShowHideZoomSlider(bool show) { SetActive(ZoomSliderWidget, show); }
void UiGameplayView::ShowHideThermalButton(bool show) { SetActive(ThermalButton, show); }
void UiGameplayView::ShowHideFireButton(bool show) { SetActive(FireButton.Get(), show); }
void UiGameplayView::ShowHideZoomOutButton(bool show) { SetActive(ZoomToggleButton, show); }
void UiGameplayView::ShowHidePause(bool show) { SetActive(PauseButton, show); }

void UiGameplayView::SetThermalButtonSprite(bool isThermal) {
  eng::Button* b = ThermalButton.Get();
  if (!b) return;
  SetImageSprite(b->GetGameObject()->GetComponent<eng::Image>(), isThermal ? ThermalOn : ThermalOff);
}

void UiGameplayView::SetZoomText(const std::string& text) {
  if (eng::Text* t = ZoomText.Get()) t->Content = text;
}

void UiGameplayView::SetZoomSliderBlock(bool block) {
  // Blocking only clears Interactable; whether the slider is shown stays with ShowHideZoomSlider.
  if (eng::Slider* s = ZoomSliderWidget.Get()) s->Interactable = !block;
}

void UiGameplayView::SetBloodAlpha(float alpha) {
  // Only the alpha changes; the overlay keeps its colour.
  if (eng::Image* b = Blood.Get()) b->Tint.a = alpha;
}

void UiGameplayView::SetScreenScale(float scale) { GetGameObject()->GetTransform()->SetLocalScale(eng::Vec3(scale)); }
void UiGameplayView::SetFireButtonGlow(bool on) { SetActive(FireButtonGlow.Get(), on); }
void UiGameplayView::SetThermalTutorialHand(bool on) { SetActive(ThermalTutorHand.Get(), on); }

void UiGameplayView::Describe(eng::Fields& f) {
  UiElem::Describe(f);
  f.Field("_zoomToggleButton", ZoomToggleButton);
  f.Field("_fireButton", FireButton);
  f.Field("_thermalButton", ThermalButton);
  f.Field("_pauseButton", PauseButton);
  f.Field("_zoomSlider", ZoomSliderWidget);
  f.Field("_zoomText", ZoomText);
  f.Field("_thermalOn", ThermalOn);
  f.Field("_thermalOff", ThermalOff);
  f.Field("_blood", Blood);
  f.Field("_fireButtonGlow", FireButtonGlow);
  f.Field("_thermalTutorHand", ThermalTutorHand);
}

}  // namespace game
