// LevelSettingsOverride: set on a level scene to play it with these settings whatever the
// level list says (test and showcase scenes).
#pragma once

#include "engine/core/Component.h"
#include "game/config/LevelsConfig.h"

namespace game {

class LevelSettingsOverride : public eng::Component {
 public:
  LevelSettings Settings;
  void Describe(eng::Fields& f) override { f.Field("_levelSettingsOverride", Settings); }
};

}  // namespace game
