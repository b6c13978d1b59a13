// IUiScopeView: the scope overlay as its controller and the aim see it. ScopeCenterPos is
// the aiming point in screen pixels (bottom-left origin): the centre of the flat scope's
// rectangle on screen, wherever the layout puts it.
#pragma once

#include <string>

#include "engine/math/Math.h"

namespace eng {
class Button;
}

namespace game {

class IUiScopeView {
 public:
  virtual ~IUiScopeView() = default;
  virtual eng::Vec2 ScopeCenterPos() const = 0;
  virtual eng::Button* ZoomOutButton() const = 0;
  virtual float ScreenScale() const = 0;
  virtual void OnOff_ZoomScale3D(bool on) = 0;
  virtual void SetZoomText(const std::string& text) = 0;
  virtual void SetZoomScale3DIndicatorAnchorY(float y) = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual void SetScopeSprite(const std::string& sprite) = 0;
  virtual void SetScope3DSprite(const std::string& sprite) = 0;
  virtual void SetScope3DHandleIndex(int index) = 0;
  virtual void RotateScopeHandle(float angle) = 0;
  virtual void SetScreenScale(float scale) = 0;
  virtual void SetSensorInteractable(bool interactable) = 0;
};

}  // namespace game
