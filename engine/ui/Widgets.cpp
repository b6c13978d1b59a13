#include "engine/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool IsInteractable(const Component& c, bool own) {
  return own && c.IsActiveAndEnabled() && ResolveGroups(*c.GetGameObject()).interactable;
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

float Slider::NormalizedValue() const { return maxValue == minValue ? 0.f : (_value - minValue) / (maxValue - minValue); }

void Slider::SetValueWithoutNotify(float v) { _value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue)); }

void Slider::SetValue(float v) {
  const float before = _value;
  SetValueWithoutNotify(v);
  if (_value != before) onValueChanged.Invoke(_value);
}

void Slider::SetFromPointer(Vec2 screen) {
  if (!eng::IsInteractable(*this, interactable)) return;
  const auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  const float t = direction == SliderDirection::LeftToRight ? InverseLerp(r.x, r.x + r.width, screen.x)
                                                           : InverseLerp(r.y, r.y + r.height, screen.y);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

void Slider::Describe(Fields& f) {
  f.Field("interactable", interactable);
  f.Field("minValue", minValue);
  f.Field("maxValue", maxValue);
  f.Field("direction", direction);
  f.Field("value", _value);
}

float ScrollRect::NormalizedPosition() const {
  const RectTransform* c = content.Get();
  const auto* view = GetComponent<RectTransform>();
  if (!c || !view) return 0.f;
  const float overflow = c->Size().x - view->Size().x;
  if (overflow <= 0.f) return 0.f;
  const float left = view->CanvasRect().x - c->CanvasRect().x;
  return Clamp01(left / overflow);
}

void ScrollRect::SetNormalizedPosition(float t) {
  RectTransform* c = content.Get();
  const auto* view = GetComponent<RectTransform>();
  if (!c || !view) return;
  const float overflow = c->Size().x - view->Size().x;
  if (overflow <= 0.f) return;
  const float shift = (view->CanvasRect().x - c->CanvasRect().x) - Clamp01(t) * overflow;
  c->anchoredPosition.x += shift;
}

void ScrollRect::Describe(Fields& f) { f.Field("content", content); }

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  const auto* view = GetComponent<RectTransform>();
  if (!c || !view) return;
  const Canvas* canvas = view->GetCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.f;
  c->anchoredPosition.x += e.delta.x / scale;
  SetNormalizedPosition(NormalizedPosition());  // clamp to the ends
}

}  // namespace eng
