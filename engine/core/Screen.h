// Screen: the size of the drawing surface in pixels and its safe area.
#pragma once

#include "engine/math/Math.h"

namespace eng {

struct Rect {
  float X = 0, Y = 0, Width = 0, Height = 0;
  Vec2 Min() const { return {X, Y}; }
  Vec2 Max() const { return {X + Width, Y + Height}; }
  Vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
  Vec2 Size() const { return {Width, Height}; }
  bool Contains(const Vec2& p) const { return p.x >= X && p.y >= Y && p.x <= X + Width && p.y <= Y + Height; }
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
