// IUiScopeView: the scope overlay as its controller and the aim see it. ScopeCenterPos is
// the aiming point in screen pixels (bottom-left origin): the centre of the flat scope's
// rectangle on screen, wherever the layout puts it.
#pragma once

#include <string>

#include "engine/core/Screen.h"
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

// A scope at the centre of the screen with no overlay, for main scopes wired without the
// screens (tools, tests of the rifle).
class ScreenCentreScopeView final : public IUiScopeView {
 public:
  eng::Vec2 ScopeCenterPos() const override {
    return {static_cast<float>(eng::Screen::Width()) * 0.5f, static_cast<float>(eng::Screen::Height()) * 0.5f};
  }
  eng::Button* ZoomOutButton() const override { return nullptr; }
  float ScreenScale() const override { return 1.f; }
  void OnOff_ZoomScale3D(bool) override {}
  void SetZoomText(const std::string&) override {}
  void SetZoomScale3DIndicatorAnchorY(float) override {}
  void SetAlpha(float) override {}
  void SetScopeSprite(const std::string&) override {}
  void SetScope3DSprite(const std::string&) override {}
  void SetScope3DHandleIndex(int) override {}
  void RotateScopeHandle(float) override {}
  void SetScreenScale(float) override {}
  void SetSensorInteractable(bool) override {}
};

}  // namespace game
