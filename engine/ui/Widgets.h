// Interactive widgets: Button, Slider, ScrollRect, and Mask (clips its children).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class RectTransform;

// A list of listeners with disposable subscriptions.
template <class... A>
class UiEvent {
 public:
  DisposablePtr Add(std::function<void(A...)> fn) {
    const int id = ++_next;
    _slots.push_back({id, std::move(fn)});
    auto alive = _alive;
    return Disposable::Create([this, id, alive] {
      if (!*alive) return;
      for (auto& s : _slots)
        if (s.Id == id) s.Fn = nullptr;
    });
  }
  void Invoke(A... args) {
    const size_t n = _slots.size();
    for (size_t i = 0; i < n; ++i)
      if (_slots[i].Fn) {
        auto fn = _slots[i].Fn;
        fn(args...);
      }
  }
  ~UiEvent() { *_alive = false; }

 private:
  struct Slot {
    int Id;
    std::function<void(A...)> Fn;
  };
  std::vector<Slot> _slots;
  int _next = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Interactable: the widget itself and every canvas group above it.
bool IsInteractable(const Component& c, bool own);

class Button : public Component, public IPointerClickHandler {
 public:
  bool Interactable = true;
  UiEvent<> OnClick;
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
  UiEvent<float> OnValueChanged;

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
