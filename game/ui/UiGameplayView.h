// UiGameplayView: the gameplay HUD's panel (shown in gameplay). Holds the widgets and sets
// them; the level's UiGameplayController decides. Button clicks become OnZoomToggle,
// OnThermal and OnPause; every slider change is copied into ZoomSlider.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/ui/IUiGameplayView.h"
#include "game/ui/UiElem.h"

namespace game {

// The public handles and sprite names are the fields that Describe lists under their serialized
// names, so renaming a member here is harmless while changing a name there is not.
class UiGameplayView : public UiElem, public IUiGameplayView {
 public:
  eng::Handle<eng::Button> ZoomToggleButton;
  // Held as a plain object because the view only shows and hides it; its presses are not published
  // here.
  eng::Handle<eng::GameObject> FireButton;
  eng::Handle<eng::Button> ThermalButton;
  eng::Handle<eng::Button> PauseButton;
  // May have any minimum and maximum: the view converts, so callers deal only in the normalized
  // position.
  eng::Handle<eng::Slider> ZoomSliderWidget;
  eng::Handle<eng::Text> ZoomText;
  // SetThermalButtonSprite picks one of the two for the image on the thermal button's own object.
  std::string ThermalOn, ThermalOff;  // sprite names
  eng::Handle<eng::Image> Blood;
  eng::Handle<eng::GameObject> FireButtonGlow;
  eng::Handle<eng::GameObject> ThermalTutorHand;

  // Until this has run, no click or slider move is forwarded.
  void OnStart() override;
  void Describe(eng::Fields& f) override;

  // The observables are returned as references to members, so they are valid only as long as the
  // view is.
  const eng::IObservable<eng::Unit>& OnZoomToggle() const override { return _onZoomToggle; }
  const eng::IObservable<eng::Unit>& OnThermal() const override { return _onThermal; }
  const eng::IObservable<eng::Unit>& OnPause() const override { return _onPause; }
  const eng::IReadOnlyReactiveProperty<float>& ZoomSlider() const override { return _zoomSliderValue; }
  // Expects a share from 0 to 1; the value is not clamped before it is stored.
  void SetZoomSlider(float value) override;
  void ShowHideZoomSlider(bool show) override;
  void ShowHideThermalButton(bool show) override;
  void ShowHideFireButton(bool show) override;
  void ShowHideZoomOutButton(bool show) override;
  void ShowHidePause(bool show) override;
  void SetThermalButtonSprite(bool isThermal) override;
  void SetZoomText(const std::string& text) override;
  void SetZoomSliderBlock(bool block) override;
  void SetBloodAlpha(float alpha) override;
  void SetScreenScale(float scale) override;
  void SetFireButtonGlow(bool on) override;
  void SetThermalTutorialHand(bool on) override;

 private:
  eng::ReactiveCommand<> _onZoomToggle, _onThermal, _onPause;
  // Normalized slider position, fed both by the player's moves and by SetZoomSlider.
  eng::ReactiveProperty<float> _zoomSliderValue{0.f};
};

}  // namespace game
