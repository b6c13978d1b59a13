#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace eng {

float Canvas::ScaleFactor() const {
  // Blend the width and height ratios in log space, so the mix is fair on any aspect.
  const float rw = std::max(referenceResolution.x, 1.f), rh = std::max(referenceResolution.y, 1.f);
  const float lw = std::log2(Screen::Width() / rw), lh = std::log2(Screen::Height() / rh);
  return std::exp2(lw + (lh - lw) * Clamp01(matchWidthOrHeight));
}

Rect Canvas::RootRect() const {
  const float s = ScaleFactor();
  return {0, 0, Screen::Width() / s, Screen::Height() / s};
}

void Canvas::OnEnable() { UiSystem::Get().AddCanvas(this); }
void Canvas::OnDisable() {
  if (Engine::Exists()) UiSystem::Get().RemoveCanvas(this);
}

void Canvas::Describe(Fields& f) {
  f.Field("referenceResolution", referenceResolution);
  f.Field("matchWidthOrHeight", matchWidthOrHeight);
  f.Field("sortingOrder", sortingOrder);
  f.Field("mode", mode);
  f.Field("worldUnitsPerCanvasUnit", worldUnitsPerCanvasUnit);
}

void CanvasGroup::Describe(Fields& f) {
  f.Field("alpha", alpha);
  f.Field("interactable", interactable);
  f.Field("blocksRaycasts", blocksRaycasts);
  f.Field("ignoreParentGroups", ignoreParentGroups);
}

GroupState ResolveGroups(const GameObject& obj) {
  GroupState s;
  for (const GameObject* o = &obj; o; o = o->GetParent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->IsEnabled()) continue;
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    if (g->ignoreParentGroups) break;
  }
  return s;
}

}  // namespace eng
