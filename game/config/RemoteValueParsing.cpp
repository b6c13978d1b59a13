#include "game/config/RemoteValueParsing.h"

#include <charconv>
#include <cmath>

namespace game {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The number's text without surrounding white space and without a leading '+'; a '-' is
// kept for from_chars. False when nothing (or only a sign) is left.
bool Core(std::string_view text, std::string_view& out) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty() || text == "-") return false;
  if (text.size() > 1 && text[0] == '-' && (text[1] == '+' || text[1] == '-')) return false;
  out = text;
  return true;
}

}  // namespace

bool ParseRemoteFloat(std::string_view text, float& out) {
  std::string_view core;
  if (!Core(text, core)) return false;
  // from_chars also reads "inf" and "nan": refused below by the finiteness check.
  float v = 0;
  const auto [end, ec] = std::from_chars(core.data(), core.data() + core.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != core.data() + core.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ParseRemoteInt(std::string_view text, int& out) {
  std::string_view core;
  if (!Core(text, core)) return false;
  int v = 0;
  const auto [end, ec] = std::from_chars(core.data(), core.data() + core.size(), v, 10);
  if (ec != std::errc() || end != core.data() + core.size()) return false;
  out = v;
  return true;
}

bool ParseRemoteBool(std::string_view text) { return text == "1"; }

std::string FormatRemoteFloat(float value) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string FormatRemoteInt(int value) { return std::to_string(value); }

}  // namespace game
