// NumberFormat: the screens' number formats, written by hand so no process locale can
// change them. "N0" groups the digits in threes with a non-breaking space (U+00A0, two
// bytes in UTF-8) and has no decimals; rounding of halves goes to the even neighbour.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct NumberFormat {
  static constexpr const char* kGroupSeparator = "\xC2\xA0";  // U+00A0
  // Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); saturates at the
  // 64-bit range and gives 0 for NaN.
  static int64_t RoundHalfEven(double value);
  // "12 345" with U+00A0; negative numbers keep their sign in front: "-1 000".
  static std::string N0(int64_t value);
  // N0 of the value rounded halves to even.
  static std::string N0(double value) { return N0(RoundHalfEven(value)); }
  // Fixed decimals with a '.' point whatever the locale; rounds halves to even on the
  // decimal value ("F0" of 2.5 is "2").
  static std::string Fixed(double value, int decimals);
  // At least `digits` digits, zero-padded ("{0:00}" of 7 is "07"); the sign before them.
  static std::string Padded(int64_t value, int digits);
};

}  // namespace game
