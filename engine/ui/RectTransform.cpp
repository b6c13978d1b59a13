#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

Rect RectTransform::Compute(const Rect& p) const {
  const Vec2 aMin = p.Min() + p.Size() * AnchorMin;
  const Vec2 aMax = p.Min() + p.Size() * AnchorMax;
  const Vec2 size = (aMax - aMin) + SizeDelta;
  // The pivot sits at the anchor reference point plus the anchored position.
  const Vec2 ref = aMin + (aMax - aMin) * Pivot + AnchoredPosition;
  const Vec2 min = ref - size * Pivot;
  return {min.x, min.y, size.x, size.y};
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject() ? GetGameObject()->GetComponentInParent<Canvas>(true) : nullptr; }

Rect RectTransform::CanvasRect() const {
  GameObject* go = GetGameObject();
  if (!go) return {};
  if (auto* canvas = go->GetComponent<Canvas>()) return canvas->RootRect();
  GameObject* parent = go->GetParent();
  RectTransform* parentRect = parent ? parent->GetComponentInParent<RectTransform>(true) : nullptr;
  if (parentRect) return Compute(parentRect->CanvasRect());
  Canvas* canvas = GetCanvas();
  return Compute(canvas ? canvas->RootRect() : Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

Rect RectTransform::ScreenRect() const {
  const Rect r = CanvasRect();
  const Canvas* c = GetCanvas();
  const float s = c ? c->ScaleFactor() : 1.f;
  return {r.X * s, r.Y * s, r.Width * s, r.Height * s};
}

void RectTransform::Describe(Fields& f) {
  f.Field("anchorMin", AnchorMin);
  f.Field("anchorMax", AnchorMax);
  f.Field("pivot", Pivot);
  f.Field("anchoredPosition", AnchoredPosition);
  f.Field("sizeDelta", SizeDelta);
}

}  // namespace eng
