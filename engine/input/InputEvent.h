// InputEvent: one call into the input system, as the window (or a test, or a replay) made
// it. The input system reports each to its tap, so a run's input can be recorded and fed
// back through the same calls.
#pragma once

#include <cstdint>

#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace eng {

enum class InputEventType : int { Key, MouseMove, MouseButton, Scroll, Finger, FingerMove, ReleaseAll };

struct InputEvent {
  InputEventType Type = InputEventType::Key;
  int64_t Frame = 0;        // the engine frame the event arrived in
  Key KeyCode = Key::None;  // Key
  MouseButton Button = MouseButton::Left;  // MouseButton
  int FingerId = 0;         // Finger, FingerMove
  Vec2 Position{0.f};       // MouseMove, Finger, FingerMove
  Vec2 Delta{0.f};          // MouseMove (relative motion), Scroll
  bool Down = false;        // Key, MouseButton, Finger
};

}  // namespace eng
