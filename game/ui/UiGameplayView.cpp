#include "game/ui/UiGameplayView.h"

#include "engine/core/Fields.h"

namespace game {

void UiGameplayView::OnStart() {
  if (eng::Button* button = ZoomToggleButton.Get())
    _lifetimeDisposables += button->OnClick.Subscribe([this](const eng::Unit&) { _onZoomToggle.Execute(); });
  if (eng::Slider* slider = ZoomSliderWidget.Get()) {
    _zoomSliderValue.SetValue(slider->NormalizedValue());
    _lifetimeDisposables += slider->OnValueChanged.Subscribe([this, slider](const float&) { _zoomSliderValue.SetValue(slider->NormalizedValue()); });
  }
}

void UiGameplayView::SetZoomSlider(float value) {
  if (eng::Slider* slider = ZoomSliderWidget.Get()) slider->SetValue(slider->MinValue + value * (slider->MaxValue - slider->MinValue));
  _zoomSliderValue.SetValue(value);
}

void UiGameplayView::Describe(eng::Fields& f) {
  UiElem::Describe(f);
  f.Field("_zoomToggleButton", ZoomToggleButton);
  f.Field("_zoomSlider", ZoomSliderWidget);
}

}  // namespace game
