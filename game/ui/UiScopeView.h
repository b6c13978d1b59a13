// UiScopeView: the rifle scope drawn over the zoomed gameplay camera: the eyepiece picture
// (lens rim and reticle, clear in the middle) with black panels out to the screen's edges.
// The magnification itself is the camera's narrowed field of view; the overlay only fades
// in with it. With the 3D scope on, its model, zoom handle, scale and text show instead.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Injector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/ui/IUiScopeView.h"

namespace game {

struct FeatureFlags;

class UiScopeView : public eng::Component, public IUiScopeView, public eng::IInjectable {
 public:
  eng::Handle<eng::CanvasGroup> Group;
  eng::Handle<eng::RectTransform> Scope;
  eng::Handle<eng::Button> ZoomOut;
  eng::Handle<eng::Image> ScopeImage;
  eng::Handle<eng::Image> Scope3DImage;
  std::vector<eng::Handle<eng::Transform>> Scope3DHandles;
  eng::Handle<eng::GameObject> Scope3D;
  eng::Handle<eng::GameObject> ZoomScale3D;
  eng::Handle<eng::RectTransform> ZoomScaleIndicator;
  eng::Handle<eng::Text> ZoomText;
  eng::Handle<eng::Graphic> Sensor;
  int ScopeHandleIndex = 0;

  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void Describe(eng::Fields& f) override;

  eng::Vec2 ScopeCenterPos() const override;
  eng::Button* ZoomOutButton() const override { return ZoomOut.Get(); }
  float ScreenScale() const override;
  void OnOff_ZoomScale3D(bool on) override;
  void SetZoomText(const std::string& text) override;
  void SetZoomScale3DIndicatorAnchorY(float y) override;
  void SetAlpha(float alpha) override;
  void SetScopeSprite(const std::string& sprite) override;
  void SetScope3DSprite(const std::string& sprite) override;
  void SetScope3DHandleIndex(int index) override;
  void RotateScopeHandle(float angle) override;
  void SetScreenScale(float scale) override;
  void SetSensorInteractable(bool interactable) override;

 private:
  eng::Transform* HandleInUse() const;
  const FeatureFlags* _featureFlags = nullptr;
  float _alpha = 0.f;
};

}  // namespace game
