// The gameplay's input vocabulary: named keys with a pressed state, and which drag area
// owns the touch. The numbers are fixed: scenes store them.
#pragma once

namespace game {

enum class EKey : int {
  None = 0,
  AutoRotateLeft = 1,
  AutoRotateRight = 2,
  Fire = 11,
};

// Every key but None, in number order.
inline constexpr EKey kAllKeys[] = {EKey::AutoRotateLeft, EKey::AutoRotateRight, EKey::Fire};

enum class ETouchType : int {
  None = 0,  // no drag area owns the touch
  Normal = 1,
  Zoom = 2,
};

}  // namespace game
