/*
 * Keeps one screen size and an optional safe-area override in a static shared by all callers;
 * setters write it and getters read it.
 */
#include "engine/core/Screen.h"

namespace eng {
namespace {
struct ScreenState {
  int width = 1280, height = 720;
  bool customSafeArea = false;
  Rect safeArea;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
void Screen::SetSize(int width, int height) {
  State().width = width > 0 ? width : 1;
  State().height = height > 0 ? height : 1;
}
Rect Screen::SafeArea() {
  const ScreenState& s = State();
  // Without an override the rectangle follows the current size; a custom one stays as set through
  // later SetSize calls.
  return s.customSafeArea ? s.safeArea : Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}
void Screen::SetSafeArea(const Rect& r) {
  State().customSafeArea = true;
  State().safeArea = r;
}
void Screen::ResetSafeArea() { State().customSafeArea = false; }
float Screen::Dpi() { return 96.f; }

}  // namespace eng
