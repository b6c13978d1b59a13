/*
 * Pins down how numbers become text: grouping of thousands, rounding of halves to the even
 * neighbour, fixed decimals and zero padding. The results must not depend on the process locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "game/util/NumberFormat.h"

namespace game {
namespace {

// The UTF-8 bytes of U+00A0. Kept apart from the digits because a hex escape would swallow any
// that follow it in the same literal.
const std::string kNbsp = "\xC2\xA0";

TEST(NumberFormatTest, N0GroupsInThreesWithANonBreakingSpace) {
  struct Case {
    int64_t value;
    std::string text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1" + kNbsp + "000"},
      {12345, "12" + kNbsp + "345"},
      {1234567, "1" + kNbsp + "234" + kNbsp + "567"},
      {-1000, "-1" + kNbsp + "000"},
      {std::numeric_limits<int64_t>::min(),
       "-9" + kNbsp + "223" + kNbsp + "372" + kNbsp + "036" + kNbsp + "854" + kNbsp + "775" + kNbsp + "808"},
  };
  // The smallest int64 is among the cases because its negation does not fit in the type.
  for (const Case& c : cases) EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, HalvesRoundToEven) {
  struct Case {
    double value;
    int64_t rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}};
  for (const Case& c : cases) EXPECT_EQ(NumberFormat::RoundHalfEven(c.value), c.rounded) << c.value;
  EXPECT_EQ(NumberFormat::RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
  // Out of range clamps to the largest value, while NaN gives 0.
  EXPECT_EQ(NumberFormat::RoundHalfEven(1e30), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(NumberFormat::N0(999.5), "1" + kNbsp + "000");
  EXPECT_EQ(NumberFormat::N0(998.5), "998");
}

TEST(NumberFormatTest, FixedAndPaddedIgnoreTheProcessLocale) {
  // A locale with a comma decimal point, if the machine has one, must change nothing.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied, as a later setlocale call may overwrite the returned string.
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(NumberFormat::Fixed(2.5, 0), "2");
  EXPECT_EQ(NumberFormat::Fixed(3.5, 0), "4");
  // 0.125 is exact in binary, so this is a true tie and goes to the even 2.
  EXPECT_EQ(NumberFormat::Fixed(0.125, 2), "0.12");
  EXPECT_EQ(NumberFormat::Fixed(-1.25, 1), "-1.2");
  EXPECT_EQ(NumberFormat::Fixed(-0.25, 0), "0");
  EXPECT_EQ(NumberFormat::Fixed(0.05, 3), "0.050");
  EXPECT_EQ(NumberFormat::N0(int64_t{12345}), "12" + kNbsp + "345");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(NumberFormat::Padded(7, 2), "07");
  EXPECT_EQ(NumberFormat::Padded(123, 2), "123");
  EXPECT_EQ(NumberFormat::Padded(0, 2), "00");
}

}  // namespace
}  // namespace game
