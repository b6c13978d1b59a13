// ContentValidator: every check of the shipped tuning records, for the validator program
// and the test that runs it on content/. Loading checks kinds and presence; this adds
// ranges and the rules across records (level-indexed lists cover both level lists, every
// spawned effect has a template, the breath index points into the breath profiles).
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace game {

struct RootConfig;

// Loads folder/Root.json with every record it references and checks them all.
std::vector<eng::ContentError> ValidateConfigFolder(const std::string& folder);

// The rules across and inside records of a loaded root (all references filled).
// rootFile names the root's file in the messages.
void ValidateRootConfig(const RootConfig& root, const std::string& rootFile, std::vector<eng::ContentError>& errors);

// Every template a record names (bullets, casings, effects) is a prefab file beside the
// config folder (<content>/prefabs/<name>.json).
void CheckTemplateNames(const RootConfig& root, const std::string& configFolder, std::vector<eng::ContentError>& errors);

}  // namespace game
