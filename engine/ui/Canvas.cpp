/*
 * Works out how a canvas scales to the screen, registers it with UiSystem while enabled, and
 * combines the CanvasGroups that apply to an object.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace eng {

float Canvas::ScaleFactor() const {
  // Blend the width and height ratios in log space, so the mix is fair on any aspect.
  const float rw = std::max(ReferenceResolution.x, 1.f), rh = std::max(ReferenceResolution.y, 1.f);
  // Screen 3840x1080 against reference 1920x1080 gives logs 1 and 0; a match of 0.5 yields 2^0.5,
  // about 1.41, where a plain average would give 1.5.
  const float lw = std::log2(Screen::Width() / rw), lh = std::log2(Screen::Height() / rh);
  return std::exp2(lw + (lh - lw) * Clamp01(MatchWidthOrHeight));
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
  f.Field("referenceResolution", ReferenceResolution);
  f.Field("matchWidthOrHeight", MatchWidthOrHeight);
  f.Field("sortingOrder", SortingOrder);
  f.Field("mode", Mode);
  f.Field("worldUnitsPerCanvasUnit", WorldUnitsPerCanvasUnit);
}

void CanvasGroup::Describe(Fields& f) {
  f.Field("alpha", Alpha);
  f.Field("interactable", Interactable);
  f.Field("blocksRaycasts", BlocksRaycasts);
  f.Field("ignoreParentGroups", IgnoreParentGroups);
}

// Walks from the object itself to the root, multiplying alphas (0.5 under 0.5 gives 0.25) and
// letting a single false turn a flag off.
GroupState ResolveGroups(const GameObject& obj) {
  GroupState s;
  for (const GameObject* o = &obj; o; o = o->GetParent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->IsEnabled()) continue;
    s.Alpha *= g->Alpha;
    s.Interactable = s.Interactable && g->Interactable;
    s.BlocksRaycasts = s.BlocksRaycasts && g->BlocksRaycasts;
    // Tested after this group's own values are applied. A disabled group is skipped above, so its
    // flag stops nothing.
    if (g->IgnoreParentGroups) break;
  }
  return s;
}

}  // namespace eng
