// IUiGameplayView: the gameplay HUD's widgets: the zoom slider (0..1) and its magnification
// text, the fire, zoom-out, thermal and pause buttons, the blood overlay and the tutorial
// glow and hand. Show/hide calls switch the widget's object on and off.
#pragma once

#include <string>

#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Unit.h"

namespace game {

class IUiGameplayView {
 public:
  virtual ~IUiGameplayView() = default;
  virtual const eng::IObservable<eng::Unit>& OnZoomToggle() const = 0;
  virtual const eng::IObservable<eng::Unit>& OnThermal() const { return _never; }
  virtual const eng::IObservable<eng::Unit>& OnPause() const { return _never; }
  // Every change of the slider; 0 at first.
  virtual const eng::IReadOnlyReactiveProperty<float>& ZoomSlider() const = 0;
  virtual void SetZoomSlider(float value) = 0;
  virtual void ShowHideZoomSlider(bool) {}
  virtual void ShowHideThermalButton(bool) {}
  virtual void ShowHideFireButton(bool) {}
  virtual void ShowHideZoomOutButton(bool) {}
  virtual void ShowHidePause(bool) {}
  virtual void SetThermalButtonSprite(bool /*isThermal*/) {}
  virtual void SetZoomText(const std::string&) {}
  virtual void SetZoomSliderBlock(bool) {}
  virtual void SetBloodAlpha(float) {}
  virtual void SetScreenScale(float) {}
  virtual void SetFireButtonGlow(bool) {}
  virtual void SetThermalTutorialHand(bool) {}

 private:
  eng::ReactiveCommand<> _never;
};

}  // namespace game
