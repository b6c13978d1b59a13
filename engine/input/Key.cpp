/*
 * Translates between Key values and the names used in bindings. Both directions share one table
 * indexed by key number, built on first use. KeyName is a plain lookup, while KeyFromName searches
 * the table and ignores case.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {
namespace {

struct Names {
  std::array<std::string, static_cast<size_t>(Key::Count)> names;
  Names() {
    // Counts on A to Z being consecutive in Key: Key::A + 2 gets "c". The digits and F keys below
    // need the same of their ranges.
    for (int i = 0; i < 26; ++i) names[static_cast<size_t>(Key::A) + i] = std::string(1, static_cast<char>('a' + i));
    for (int i = 0; i < 10; ++i) names[static_cast<size_t>(Key::Digit0) + i] = std::string(1, static_cast<char>('0' + i));
    const std::pair<Key, const char*> rest[] = {
        {Key::Space, "space"},         {Key::Enter, "enter"},         {Key::Escape, "escape"},
        {Key::Tab, "tab"},             {Key::Backspace, "backspace"}, {Key::LeftShift, "leftShift"},
        {Key::RightShift, "rightShift"}, {Key::LeftCtrl, "leftCtrl"}, {Key::RightCtrl, "rightCtrl"},
        {Key::LeftAlt, "leftAlt"},     {Key::RightAlt, "rightAlt"},   {Key::UpArrow, "upArrow"},
        {Key::DownArrow, "downArrow"}, {Key::LeftArrow, "leftArrow"}, {Key::RightArrow, "rightArrow"},
        {Key::Minus, "minus"},         {Key::Equals, "equals"},       {Key::Comma, "comma"},
        {Key::Period, "period"},       {Key::Slash, "slash"},         {Key::Backquote, "backquote"},
        {Key::LeftBracket, "leftBracket"}, {Key::RightBracket, "rightBracket"}, {Key::Semicolon, "semicolon"},
        {Key::Quote, "quote"},         {Key::Backslash, "backslash"}, {Key::PageUp, "pageUp"},
        {Key::PageDown, "pageDown"},
    };
    for (auto& [k, n] : rest) names[static_cast<size_t>(k)] = n;
    for (int i = 0; i < 12; ++i) names[static_cast<size_t>(Key::F1) + i] = "f" + std::to_string(i + 1);
  }
};

const Names& Table() {
  // Built once, on the first call, so other static objects may use it during their own start-up.
  // The views returned by KeyName point into it.
  static const Names n;
  return n;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

Key KeyFromName(std::string_view name) {
  const auto& t = Table().names;
  // Starts at 1 to pass over Key::None, whose name is empty; an empty or unknown name thus ends up
  // as None.
  for (size_t i = 1; i < t.size(); ++i)
    if (SameIgnoringCase(t[i], name)) return static_cast<Key>(i);
  return Key::None;
}

std::string_view KeyName(Key key) {
  const auto i = static_cast<size_t>(key);
  // A negative key becomes a huge index in the cast, so this one test covers both ends of the
  // range.
  return i < Table().names.size() ? std::string_view(Table().names[i]) : std::string_view();
}

}  // namespace eng
