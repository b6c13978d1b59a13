// IUiGameplayController: what gameplay asks of the HUD's controller. The HUD builds the
// rest; the level's end sequence needs only the zoom slider put back, and the zoom input
// hears when it is.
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
  virtual const eng::IObservable<eng::Unit>& OnResetZoom() const { return _noReset; }

 private:
  eng::Subject<eng::Unit> _noReset;
};

}  // namespace game
