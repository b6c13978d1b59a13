// WindowEvent: one OS event of a frame, as the window's event queue keeps it. Input and
// UI read these; codes are the platform's own key codes and scancodes, passed through.
#pragma once

#include <cstdint>

namespace eng {

enum class WindowEventType : uint8_t {
  Quit,
  Resized,      // Width/Height: the new drawable size in pixels
  FocusGained,
  FocusLost,
  KeyDown,      // Key, Scancode, Repeat
  KeyUp,
  TextInput,    // Text
  MouseDown,    // Button (1 left, 2 middle, 3 right), X/Y
  MouseUp,
  MouseMove,    // X/Y, DeltaX/DeltaY
  MouseWheel,   // DeltaX/DeltaY in notches
  FingerDown,   // FingerId, X/Y in pixels
  FingerUp,
  FingerMove,
  Paused,       // the program went to the background (a phone) or was minimised
  Resumed,      // and came back
};

struct WindowEvent {
  WindowEventType Type = WindowEventType::Quit;
  int32_t Key = 0;
  int32_t Scancode = 0;
  int32_t Button = 0;
  bool Repeat = false;
  int64_t FingerId = 0;
  // Pixels, origin top-left as the OS reports them.
  float X = 0, Y = 0;
  float DeltaX = 0, DeltaY = 0;
  int32_t Width = 0, Height = 0;
  char Text[32] = {};
};

}  // namespace eng
