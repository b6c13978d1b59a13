// IUiGameplayController: what gameplay asks of the HUD's controller. The HUD builds the
// rest; the level's end sequence needs only the zoom slider put back.
#pragma once

namespace game {

class IUiGameplayController {
 public:
  virtual ~IUiGameplayController() = default;
  // The zoom slider back to unzoomed.
  virtual void ResetZoomSlider() = 0;
};

}  // namespace game
