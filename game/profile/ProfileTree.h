// The profile as a tree of named fields (the engine's Value), the form both the save file
// and the --print-profile JSON are made from.
#pragma once

#include <string>

#include "engine/core/Value.h"

namespace game {

struct GameProfile;

eng::Value ProfileToValue(const GameProfile& profile);
// Reads the fields present in `fields` into `profile`; absent fields keep their values.
// Unknown fields and values of the wrong kind fail, with the first error in `why`.
bool ProfileFromValue(const eng::Value& fields, GameProfile& profile, std::string& why);

}  // namespace game
