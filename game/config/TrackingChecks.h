// The bullet camera's content rule: a level that uses it (LevelSettings.BulletTracking in
// either level list) has in its scene a bullet-tracking installer whose records provide
// both kinds of final shot, Final and Tank, each reading as a valid record. Without the
// kind a shot needs, the camera cannot follow it.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace eng {
class ComponentRegistry;
class PrefabLibrary;
}  // namespace eng

namespace game {

struct RootConfig;

void CheckBulletTrackingLevels(const RootConfig& root, const std::string& content, const eng::ComponentRegistry& registry,
                               eng::PrefabLibrary& prefabs, std::vector<eng::ContentError>& errors);

}  // namespace game
