// Content check of the shared materials: every file under materials/ reads as a material,
// and the material a record names (the agents' thermal skin) is one of them.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace game {

struct RootConfig;

void CheckMaterials(const RootConfig& root, const std::string& configFolder, const std::string& content,
                    std::vector<eng::ContentError>& errors);

}  // namespace game
