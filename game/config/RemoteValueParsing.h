// Text forms of remote values. Independent of the process locale: "." is the decimal
// separator, there is no group separator, and the whole string must be consumed (white
// space around the number and one leading sign allowed). Non-finite numbers ("nan",
// "inf", "1e999") are failures.
#pragma once

#include <string>
#include <string_view>

namespace game {

bool ParseRemoteFloat(std::string_view text, float& out);
bool ParseRemoteInt(std::string_view text, int& out);
// True exactly when the text is "1".
bool ParseRemoteBool(std::string_view text);

// The shortest text that reads back as the same float.
std::string FormatRemoteFloat(float value);
std::string FormatRemoteInt(int value);
inline std::string FormatRemoteBool(bool value) { return value ? "1" : "0"; }

}  // namespace game
