// IUiScopeView: the scope overlay as gameplay sees it. ScopeCenterPos is the screen point
// (pixels, origin bottom-left) at the scope's centre: the aiming point of every shot.
#pragma once

#include "engine/core/Screen.h"
#include "engine/math/Math.h"

namespace game {

class IUiScopeView {
 public:
  virtual ~IUiScopeView() = default;
  virtual eng::Vec2 ScopeCenterPos() const = 0;
};

// Until the scope overlay is built: the scope sits at the centre of the screen.
class ScreenCentreScopeView final : public IUiScopeView {
 public:
  eng::Vec2 ScopeCenterPos() const override {
    return {static_cast<float>(eng::Screen::Width()) * 0.5f, static_cast<float>(eng::Screen::Height()) * 0.5f};
  }
};

}  // namespace game
