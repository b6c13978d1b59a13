// Interactive widgets: Button, Slider, ScrollRect, and Mask (clips its children).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class RectTransform;

// Interactable: the widget itself and every canvas group above it.
bool IsInteractable(const Component& c, bool own);

class Button : public Component, public IPointerClickHandler {
 public:
  bool Interactable = true;
  // Subscribers are kept by the stream's own list, so a button that outlives many
  // screens keeps only the live ones.
  Subject<Unit> OnClick;
  // As a player would: only when interactable along the chain.
  void OnPointerClick(const PointerEventData& e) override;
  bool IsInteractable() const { return eng::IsInteractable(*this, Interactable); }
  void Describe(Fields& f) override { f.Field("interactable", Interactable); }
};

enum class SliderDirection : int { LeftToRight = 0, BottomToTop = 1 };

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  bool Interactable = true;
  float MinValue = 0.f, MaxValue = 1.f;
  SliderDirection Direction = SliderDirection::LeftToRight;
  Subject<float> OnValueChanged;

  float Value() const { return _value; }
  float NormalizedValue() const;
  // Clamped; notifies when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void Describe(Fields& f) override;

 private:
  void SetFromPointer(Vec2 screen);
  float _value = 0.f;
};

// Horizontal scrolling of a content rectangle inside a viewport (this object's rect).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler {
 public:
  Handle<RectTransform> Content;
  float NormalizedPosition() const;  // 0 left end, 1 right end
  void SetNormalizedPosition(float t);
  void OnBeginDrag(const PointerEventData& e) override {}
  void OnDrag(const PointerEventData& e) override;
  void Describe(Fields& f) override;
};

class Mask : public Component {
 public:
  void Describe(Fields&) override {}
};

}  // namespace eng
