#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

Rect RectTransform::Compute(const Rect& p) const {
  const Vec2 aMin = p.Min() + p.Size() * anchorMin;
  const Vec2 aMax = p.Min() + p.Size() * anchorMax;
  const Vec2 size = (aMax - aMin) + sizeDelta;
  // The pivot sits at the anchor reference point plus the anchored position.
  const Vec2 ref = aMin + (aMax - aMin) * pivot + anchoredPosition;
  const Vec2 min = ref - size * pivot;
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
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void RectTransform::Describe(Fields& f) {
  f.Field("anchorMin", anchorMin);
  f.Field("anchorMax", anchorMax);
  f.Field("pivot", pivot);
  f.Field("anchoredPosition", anchoredPosition);
  f.Field("sizeDelta", sizeDelta);
}

}  // namespace eng
