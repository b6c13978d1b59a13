/*
 * Turns numeric rules into content errors: a rule tests a value and, when it fails, hands Fail a
 * message quoting the limit and the value found. A failed rule does not stop the caller, so one
 * pass can collect several errors.
 */
#include "game/config/RecordCheck.h"

#include <algorithm>

#include "game/config/RootConfig.h"

namespace game {

void RecordCheck::AtLeast(std::string_view path, double v, double lo) {
  // Negating the wanted comparison, instead of testing v < lo, also catches NaN, which compares
  // false with everything.
  if (!(v >= lo)) Fail(std::string(path), "expected at least " + Num(lo) + ", found " + Num(v));
}

void RecordCheck::Positive(std::string_view path, double v) {
  if (!(v > 0)) Fail(std::string(path), "expected a number above 0, found " + Num(v));
}

void RecordCheck::InRange(std::string_view path, double v, double lo, double hi) {
  if (!(v >= lo && v <= hi)) Fail(std::string(path), "expected " + Num(lo) + " to " + Num(hi) + ", found " + Num(v));
}

void RecordCheck::CoversEveryLevel(std::string_view path, size_t size) {
  const size_t longest = LongestLevelList();
  if (size < longest)
    Fail(std::string(path), "expected at least " + std::to_string(longest) + " entries (one per level of the longer level list), found " +
                                std::to_string(size));
}

const WeaponsConfig* RecordCheck::Weapons() const { return _root.Weapons.Record.get(); }
const BalanceConfig* RecordCheck::Balance() const { return _root.Balance.Record.get(); }

size_t RecordCheck::LongestLevelList() const {
  // A list that did not load counts as length 0; with 10 and 14 levels the result is 14.
  size_t longest = 0;
  if (_root.Levels_v1_1) longest = std::max(longest, _root.Levels_v1_1->Levels.size());
  if (_root.Levels_v1_3) longest = std::max(longest, _root.Levels_v1_3->Levels.size());
  return longest;
}

std::string RecordCheck::Num(double v) {
  std::string s = std::to_string(v);
  // std::to_string gives six decimals: "0.010000" becomes "0.01", and "1.000000" becomes "1." and
  // then "1". The point stops the strip, so 100 keeps its zeros.
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace game
