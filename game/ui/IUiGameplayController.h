// IUiGameplayController: what gameplay and the tutorials ask of the HUD's controller: the
// zoom slider put back (for good at the level's end, or for a while after a blast), and the
// tutorials' show/hide of single widgets.
#pragma once

#include "engine/rx/IObservable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

namespace game {

class IUiGameplayController {
 public:
  virtual ~IUiGameplayController() = default;
  // The zoom slider back to unzoomed, then OnResetZoom.
  virtual void ResetZoomSlider() = 0;
  // Raised after every reset of the slider. A controller without a slider never raises it.
  virtual const eng::IObservable<eng::Unit>& OnResetZoom() const { return _never; }
  virtual const eng::IObservable<eng::Unit>& OnThermal() const { return _never; }
  // Unzoomed for `time` seconds of real time, then the 3D handle back where it was unless
  // the player moved it meanwhile or the level has ended.
  virtual void ResetZoomSliderTemp(float /*time*/) { ResetZoomSlider(); }
  virtual void ShowHideZoomSlider(bool) {}
  virtual void ShowHideFireButton(bool) {}
  virtual void SetZoomSliderBlock(bool) {}
  virtual void SetFireButtonGlow(bool) {}
  virtual void SetThermalTutorialHand(bool) {}
  virtual void SetScreenScale(float) {}

 private:
  eng::Subject<eng::Unit> _never;
};

}  // namespace game
