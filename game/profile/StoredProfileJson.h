// The stored profile as JSON text, for --print-profile: what the game would play with,
// repaired, or a new player's profile when nothing readable is stored. Reads only: an
// unreadable file is left where it is.
#pragma once

#include <string>

namespace game {

// The save file of the current data folder, or filePath.
std::string StoredProfileJson(const std::string& filePath = {});

}  // namespace game
