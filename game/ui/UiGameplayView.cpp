#include "game/ui/UiGameplayView.h"

#include "engine/core/Fields.h"

namespace game {

void UiGameplayView::OnStart() {
  if (eng::Button* button = _zoomToggleButton.Get()) _lifetimeDisposables += button->onClick.Add([this] { _onZoomToggle.Execute(); });
  if (eng::Slider* slider = _zoomSlider.Get()) {
    _zoomSliderValue.SetValue(slider->NormalizedValue());
    _lifetimeDisposables += slider->onValueChanged.Add([this, slider](float) { _zoomSliderValue.SetValue(slider->NormalizedValue()); });
  }
}

void UiGameplayView::SetZoomSlider(float value) {
  if (eng::Slider* slider = _zoomSlider.Get()) slider->SetValue(slider->minValue + value * (slider->maxValue - slider->minValue));
  _zoomSliderValue.SetValue(value);
}

void UiGameplayView::Describe(eng::Fields& f) {
  UiElem::Describe(f);
  f.Field("_zoomToggleButton", _zoomToggleButton);
  f.Field("_zoomSlider", _zoomSlider);
}

}  // namespace game
