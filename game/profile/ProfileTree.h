// The profile as a tree of named fields (the engine's Value), the form both the save file
// and the --print-profile JSON are made from.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace game {

struct GameProfile;

eng::Value ProfileToValue(const GameProfile& profile);
// Reads the fields present in `fields` into `profile`; absent fields keep their values.
// Values of the wrong kind fail, with the first error in `why`. Unknown fields fail too,
// unless `skipped` is given: they are then skipped and their paths listed there.
bool ProfileFromValue(const eng::Value& fields, GameProfile& profile, std::string& why,
                      std::vector<std::string>* skipped = nullptr);

}  // namespace game
