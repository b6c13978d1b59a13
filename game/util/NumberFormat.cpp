/*
 * Builds number text from integers: a double is scaled and rounded to int64_t first, then one
 * shared helper splits it into decimal digits. The digits carry no sign, so grouping, padding and
 * the decimal point are placed without counting it.
 */
#include "game/util/NumberFormat.h"

#include <cmath>
#include <limits>

namespace game {

int64_t NumberFormat::RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // The limits sit just inside the int64_t range of about 9.22e18, since casting a double beyond
  // it is undefined.
  if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
  const double floor = std::floor(value);
  // -3.5 has floor -4 and diff 0.5; -4 is even, so the result is -4.
  const double diff = value - floor;
  double rounded = floor;
  if (diff > 0.5)
    rounded = floor + 1.0;
  else if (diff == 0.5)
    rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
  return static_cast<int64_t>(rounded);
}

namespace {

// Digits of |value| without the sign; works for the most negative value too.
std::string Digits(int64_t value) {
  uint64_t u = value < 0 ? 0ull - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string out;
  // The body runs once even for 0, which gives "0".
  do {
    out.insert(out.begin(), static_cast<char>('0' + u % 10));
    u /= 10;
  } while (u);
  return out;
}

}  // namespace

std::string NumberFormat::N0(int64_t value) {
  const std::string digits = Digits(value);
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // For 12345 the separator comes at i = 2, where three digits remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += kGroupSeparator;
    out += digits[i];
  }
  return out;
}

std::string NumberFormat::Fixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  const double scale = std::pow(10.0, decimals);
  const int64_t scaled = RoundHalfEven(value * scale);
  std::string digits = Digits(scaled);
  if (decimals > 0) {
    // Zeros leave a digit before the point: 0.05 with 2 decimals is 5, padded to 005, then 0.05.
    if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
  }
  return (scaled < 0 ? "-" : "") + digits;
}

std::string NumberFormat::Padded(int64_t value, int digits) {
  std::string d = Digits(value);
  if (static_cast<int>(d.size()) < digits) d.insert(0, static_cast<size_t>(digits) - d.size(), '0');
  return (value < 0 ? "-" : "") + d;
}

}  // namespace game
