/*
 * Gives buttons, sliders and scroll areas their response to pointer events. A click or drag
 * arrives through a handler, is checked or converted from screen pixels, and ends as a signal to
 * subscribers, a new slider value or a shifted content rectangle. Slider values pass through one
 * clamping setter, and scrolling works on the horizontal axis.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

bool IsInteractable(const Component& c, bool own) {
  return own && c.IsActiveAndEnabled() && ResolveGroups(*c.GetGameObject()).Interactable;
}

// The button's own subscribers hear the click before the engine-wide signal, which is skipped when
// no engine exists.
void Button::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  OnClick.OnNext(Unit{});
  if (Engine::Exists()) Engine::Get().GetSubsystem<UiSystem>().OnAnyButtonClick().OnNext(Unit{});
}

// An empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return MaxValue == MinValue ? 0.f : (_value - MinValue) / (MaxValue - MinValue); }

// std::clamp needs ordered bounds, so min and max let a reversed range such as 10 to 0 work.
void Slider::SetValueWithoutNotify(float v) { _value = std::clamp(v, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue)); }

void Slider::SetValue(float v) {
  const float before = _value;
  SetValueWithoutNotify(v);
  // Compared after clamping: setting 12 on a slider already at its maximum of 10 signals nothing.
  if (_value != before) OnValueChanged.OnNext(_value);
}

void Slider::SetFromPointer(Vec2 screen) {
  if (!eng::IsInteractable(*this, Interactable)) return;
  const auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // A 200 pixel wide slider at x = 100, pressed at 150, gives t = 0.25, or 2.5 in a range of 0 to
  // 10.
  const Rect r = rt->ScreenRect();
  const float t = Direction == SliderDirection::LeftToRight ? InverseLerp(r.X, r.X + r.Width, screen.x)
                                                           : InverseLerp(r.Y, r.Y + r.Height, screen.y);
  SetValue(MinValue + (MaxValue - MinValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e.Position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.Position); }

void Slider::Describe(Fields& f) {
  f.Field("interactable", Interactable);
  f.Field("minValue", MinValue);
  f.Field("maxValue", MaxValue);
  f.Field("direction", Direction);
  f.Field("value", _value);
}

// 0 means the left edges meet, 1 the right edges. Content 500 wide in a view of 300 overflows by
// 200; moved 50 to the left, it is at 0.25.
float ScrollRect::NormalizedPosition() const {
  const RectTransform* c = Content.Get();
  const auto* view = GetComponent<RectTransform>();
  if (!c || !view) return 0.f;
  const float overflow = c->Size().x - view->Size().x;
  if (overflow <= 0.f) return 0.f;
  const float left = view->CanvasRect().X - c->CanvasRect().X;
  return Clamp01(left / overflow);
}

void ScrollRect::SetNormalizedPosition(float t) {
  RectTransform* c = Content.Get();
  const auto* view = GetComponent<RectTransform>();
  if (!c || !view) return;
  const float overflow = c->Size().x - view->Size().x;
  if (overflow <= 0.f) return;
  // The distance from the current offset to the wanted one: at 50 of 200, asking for 1 shifts by
  // 50 - 200 = -150.
  const float shift = (view->CanvasRect().X - c->CanvasRect().X) - Clamp01(t) * overflow;
  c->AnchoredPosition.x += shift;
}

void ScrollRect::Describe(Fields& f) { f.Field("content", Content); }

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = Content.Get();
  const auto* view = GetComponent<RectTransform>();
  if (!c || !view) return;
  const Canvas* canvas = view->GetCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.f;
  // Delta is in pixels and the anchored position in canvas units: 30 pixels at scale 1.5 move it
  // by 20.
  c->AnchoredPosition.x += e.Delta.x / scale;
  SetNormalizedPosition(NormalizedPosition());  // clamp to the ends
}

}  // namespace eng
