/*
 * Passes the values it is given on to whichever scope parts are wired and skips the empty handles.
 * OnStart picks the flat or the 3D scope from a feature flag, then applies the stored alpha again.
 * Alpha and the handle index are shared state: both SetAlpha and SetScope3DHandleIndex use the
 * pair to decide whether a 3D handle shows, and RotateScopeHandle turns the handle the index
 * names.
 */
#include "game/ui/UiScopeView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "game/config/FeatureFlags.h"
#include "game/ui/UiImages.h"

namespace game {

void UiScopeView::Inject(eng::Injector& in) { _featureFlags = in.TryGet<FeatureFlags>(); }

void UiScopeView::OnStart() {
  // Without the flags object the flat scope is used.
  const bool scope3D = _featureFlags && _featureFlags->Scope3D;
  if (eng::RectTransform* s = Scope.Get()) s->GetGameObject()->SetActive(!scope3D);
  if (eng::GameObject* s = Scope3D.Get()) s->SetActive(scope3D);
  // Pushes the stored value, 0 unless SetAlpha ran earlier, so the group and handle don't keep
  // their authored state.
  SetAlpha(_alpha);
}

eng::Vec2 UiScopeView::ScopeCenterPos() const {
  // A point on the screen: the scope's rectangle as laid out now, not its transform.
  if (const eng::RectTransform* s = Scope.Get()) {
    const eng::Rect r = s->ScreenRect();
    return r.Center();
  }
  // With no scope rectangle the middle of the screen stands in: 1920 by 1080 gives (960, 540).
  return {static_cast<float>(eng::Screen::Width()) * 0.5f, static_cast<float>(eng::Screen::Height()) * 0.5f};
}

// Reading x is enough because SetScreenScale writes one value to all axes.
float UiScopeView::ScreenScale() const { return GetGameObject()->GetTransform()->GetLocalScale().x; }
void UiScopeView::SetScreenScale(float scale) { GetGameObject()->GetTransform()->SetLocalScale(eng::Vec3(scale)); }

void UiScopeView::OnOff_ZoomScale3D(bool on) {
  if (eng::GameObject* g = ZoomScale3D.Get()) g->SetActive(on);
}

void UiScopeView::SetZoomText(const std::string& text) {
  if (eng::Text* t = ZoomText.Get()) t->Content = text;
}

void UiScopeView::SetZoomScale3DIndicatorAnchorY(float y) {
  if (eng::RectTransform* r = ZoomScaleIndicator.Get()) {
    // Equal minimum and maximum anchors pin the indicator to one point, half way across and at
    // fraction y of its parent's height.
    r->AnchorMin = {0.5f, y};
    r->AnchorMax = {0.5f, y};
  }
}

void UiScopeView::SetAlpha(float alpha) {
  _alpha = alpha;
  if (eng::CanvasGroup* g = Group.Get()) g->Alpha = alpha;
  // The handle is switched as an object, apart from the group's fade, so it is either fully there
  // or gone.
  if (eng::Transform* h = HandleInUse()) h->GetGameObject()->SetActive(alpha > 0.f);
}

void UiScopeView::SetScopeSprite(const std::string& sprite) { SetImageSprite(ScopeImage.Get(), sprite); }
void UiScopeView::SetScope3DSprite(const std::string& sprite) { SetImageSprite(Scope3DImage.Get(), sprite); }

void UiScopeView::SetScope3DHandleIndex(int index) {
  ScopeHandleIndex = index;
  // Visits every handle so the previous one is switched off. An index outside the list hides them
  // all, and so does an alpha of 0, in which case the next SetAlpha above 0 brings the chosen one
  // back.
  for (size_t i = 0; i < Scope3DHandles.size(); ++i)
    if (eng::Transform* h = Scope3DHandles[i].Get()) h->GetGameObject()->SetActive(static_cast<int>(i) == index && _alpha > 0.f);
}

eng::Transform* UiScopeView::HandleInUse() const {
  // The negative test comes first, since a negative index cast to size_t would turn into a huge
  // number.
  if (ScopeHandleIndex < 0 || static_cast<size_t>(ScopeHandleIndex) >= Scope3DHandles.size()) return nullptr;
  return Scope3DHandles[static_cast<size_t>(ScopeHandleIndex)].Get();
}

void UiScopeView::RotateScopeHandle(float angle) {
  // The angle is a step added to the present rotation, not a target. Multiplying on the right
  // turns the handle about its own axis.
  if (eng::Transform* h = HandleInUse()) h->SetLocalRotation(h->GetLocalRotation() * eng::AngleAxis(angle, -eng::axis::Right));
}

void UiScopeView::SetSensorInteractable(bool interactable) {
  if (eng::Graphic* g = Sensor.Get()) g->RaycastTarget = interactable;
}

// The keys are separate from the member names, as "_zoomOutButton" for ZoomOut shows, so renaming
// a member must leave its key alone.
void UiScopeView::Describe(eng::Fields& f) {
  f.Field("_canvasGroup", Group);
  f.Field("_scope", Scope);
  f.Field("_zoomOutButton", ZoomOut);
  f.Field("_scopeImage", ScopeImage);
  f.Field("_scope3DImage", Scope3DImage);
  f.Field("_scope3DHandles", Scope3DHandles);
  f.Field("_scope_3D", Scope3D);
  f.Field("_zoomScale_3D", ZoomScale3D);
  f.Field("_zoomScaleIndicator", ZoomScaleIndicator);
  f.Field("_zoomText", ZoomText);
  f.Field("_sensor", Sensor);
  f.Field("_scopeHandleIndex", ScopeHandleIndex);
}

}  // namespace game
