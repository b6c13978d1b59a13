#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

namespace {
// Where an element's laid-out rectangle ends up once the scales of it and its ancestors
// apply: each scales about its own pivot, and its children are laid out in its unscaled
// rectangle and then carried by its scale, the way a scaled panel carries its contents.
struct Placement {
  Rect Layout;        // in the parent's unscaled layout space
  Vec2 Scale{1, 1};   // layout space to canvas space: p -> p * Scale + Offset
  Vec2 Offset{0, 0};
};

Placement Place(const RectTransform& rt) {
  GameObject* go = rt.GetGameObject();
  Placement out;
  if (!go) return out;
  if (auto* canvas = go->GetComponent<Canvas>()) {
    out.Layout = canvas->RootRect();
    return out;
  }
  GameObject* parent = go->GetParent();
  RectTransform* parentRect = parent ? parent->GetComponentInParent<RectTransform>(true) : nullptr;
  if (parentRect) {
    const Placement p = Place(*parentRect);
    out.Layout = rt.Compute(p.Layout);
    out.Scale = p.Scale;
    out.Offset = p.Offset;
  } else {
    Canvas* canvas = rt.GetCanvas();
    out.Layout = rt.Compute(canvas ? canvas->RootRect() : Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
  }
  const Vec3 s = go->GetTransform()->GetLocalScale();
  if (s.x != 1.f || s.y != 1.f) {
    // Own scale about the pivot, then the ancestors' map: offset' = offset + scale * (pivot - pivot * s).
    const Vec2 pivot = out.Layout.Min() + out.Layout.Size() * rt.Pivot;
    const Vec2 k{s.x, s.y};
    out.Offset = out.Offset + out.Scale * (pivot - pivot * k);
    out.Scale = out.Scale * k;
  }
  return out;
}
}  // namespace

Rect RectTransform::CanvasRect() const {
  const Placement p = Place(*this);
  const Vec2 min = p.Layout.Min() * p.Scale + p.Offset;
  const Vec2 size = p.Layout.Size() * p.Scale;
  return {min.x, min.y, size.x, size.y};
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
