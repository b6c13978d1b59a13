// Pointer events of the UI: what a component implements to hear presses, releases,
// hovering, clicks and drags on its object (or on a child that does not handle them).
// Positions are screen pixels, bottom-left origin; delta is the movement this frame.
#pragma once

#include "engine/math/Math.h"

namespace eng {

class GameObject;

struct PointerEventData {
  int PointerId = 0;        // 0 the mouse, 1.. fingers
  Vec2 Position{0.f};
  Vec2 Delta{0.f};
  Vec2 PressPosition{0.f};
  GameObject* Pressed = nullptr;  // the object that took the press
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// Drags start with the first movement after a press: there is no threshold.
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace eng
