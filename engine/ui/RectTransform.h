// RectTransform: the layout of a UI element inside its parent's rectangle: anchors
// (fractions of the parent), a pivot (fraction of itself), an anchored position and a size
// delta, in canvas units with the origin at the bottom-left, y up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Screen.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 AnchorMin{0.5f, 0.5f};
  Vec2 AnchorMax{0.5f, 0.5f};
  Vec2 Pivot{0.5f, 0.5f};
  Vec2 AnchoredPosition{0.f, 0.f};
  Vec2 SizeDelta{100.f, 100.f};

  // Stretches to fill the parent.
  void SetFill() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    AnchoredPosition = {0, 0};
  }
  // This element's rectangle given its parent's, in the same space.
  Rect Compute(const Rect& parent) const;
  // The rectangle in the canvas space of the enclosing canvas.
  Rect CanvasRect() const;
  // The rectangle in screen pixels (bottom-left origin).
  Rect ScreenRect() const;
  Canvas* GetCanvas() const;
  // Convenience: width and height as laid out now.
  Vec2 Size() const { return CanvasRect().Size(); }

  void Describe(Fields& f) override;
};

}  // namespace eng
