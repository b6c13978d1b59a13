// LevelContentCheck: what the prototype's level scenes must hold for their enemies and
// scripted steps to work, checked on the scene files (the one enemy record against every
// enemy of every level): each enemy has skins (within the record's skin override), each
// skin's weapon has skins, each enemy has its default scenario, every reference a step
// holds (enemy, target, explosive, path points) resolves, and the main scene has a sector
// view for every enemy of the largest level. Each problem as "file: object: what".
#pragma once

#include <string>
#include <vector>

namespace game::proto {

struct RootConfig;

// mainScene and levels are scene names under <prototypeRoot>/scenes.
std::vector<std::string> CheckPrototypeLevels(const std::string& prototypeRoot, const std::string& mainScene,
                                              const std::vector<std::string>& levels, const RootConfig& root);

}  // namespace game::proto
