// Keyboard keys by our own names, independent of the window library.
#pragma once

#include <string_view>

namespace eng {

enum class Key : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash, Backquote, LeftBracket, RightBracket, Semicolon, Quote, Backslash,
  Count
};

// Names as written in bindings: "w", "space", "leftShift", "f1", "1", "upArrow"...
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2, Count = 3 };

}  // namespace eng
