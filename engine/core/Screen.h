// Screen: the size of the drawing surface in pixels and its safe area.
#pragma once

#include "engine/math/Math.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 Size() const { return {width, height}; }
  bool Contains(const Vec2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  // Pixels, origin bottom-left; the whole screen unless the platform says otherwise.
  static Rect SafeArea();
  static void SetSafeArea(const Rect& r);
  static void ResetSafeArea();  // back to the whole screen
  static float Dpi();
};

}  // namespace eng
