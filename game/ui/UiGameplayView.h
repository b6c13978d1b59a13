// UiGameplayView: the gameplay HUD's panel. For now only its zoom widgets: the slider's
// changes are copied into ZoomSlider and the zoom-out button's clicks raise OnZoomToggle.
#pragma once

#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Widgets.h"
#include "game/ui/IUiGameplayView.h"
#include "game/ui/UiElem.h"

namespace game {

class UiGameplayView : public UiElem, public IUiGameplayView {
 public:
  eng::Handle<eng::Button> ZoomToggleButton;
  eng::Handle<eng::Slider> ZoomSliderWidget;

  void OnStart() override;
  void Describe(eng::Fields& f) override;

  const eng::IObservable<eng::Unit>& OnZoomToggle() const override { return _onZoomToggle; }
  const eng::IReadOnlyReactiveProperty<float>& ZoomSlider() const override { return _zoomSliderValue; }
  void SetZoomSlider(float value) override;

 private:
  eng::ReactiveCommand<> _onZoomToggle;
  eng::ReactiveProperty<float> _zoomSliderValue{0.f};
};

}  // namespace game
