// ContentValidator: every check of the shipped content, for the validator program, the
// program's start-up (the records) and the test that runs it on content/. Loading checks
// kinds and presence; each record's Check adds its ranges and the rules across records
// (level-indexed lists cover both level lists, every spawned effect has a template, the
// breath index points into the breath profiles). The content folder as a whole adds every
// scene and prefab through the real loader, the animation assets through the animation
// library, a scene file for every scene a level list names, a loading prefab for every
// template a record names, a readable record for every record a scene names, and every
// level winnable with the rifle the game's advice leads to (LevelWinnability).
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace eng {
class ComponentRegistry;
}

namespace game {

struct RootConfig;

// Loads folder/Root.json with every record it references and checks them all; the loaded
// records are left in out when given.
std::vector<eng::ContentError> ValidateConfigFolder(const std::string& folder, RootConfig* out = nullptr);

// Everything below a content folder: config/ as above, scenes/, prefabs/, anim/, and the
// level lists' scenes. Component types are looked up in registry.
std::vector<eng::ContentError> ValidateContentFolder(const std::string& content, const eng::ComponentRegistry& registry);

// The rules across and inside records of a loaded root (all references filled).
// rootFile names the root's file in the messages.
void ValidateRootConfig(const RootConfig& root, const std::string& rootFile, std::vector<eng::ContentError>& errors);

}  // namespace game
