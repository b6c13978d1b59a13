// FeatureFlags: switches between variants of the game, and the remote-settings wait.
#pragma once

#include "engine/core/Fields.h"
#include "game/config/RecordCheck.h"

namespace game {

struct FeatureFlags {
  bool Tutorial = true;
  bool Scope3D = false;
  bool V13First10LevelsRedesign = false;  // binds Levels_v1_3 instead of Levels_v1_1
  bool Decals = true;
  float RemoteConfigMaxWaitTime = 3.f;  // seconds of real time
  bool ArsenalPartsZoom = false;
  bool NoOutline = false;

  void Describe(eng::Fields& f) {
    f.Field("Tutorial", Tutorial);
    f.Field("Scope_3D", Scope3D);
    f.Field("v1_3_First10LevelsRedesign", V13First10LevelsRedesign);
    f.Field("Decals", Decals);
    f.Field("RemoteConfigMaxWaitTime", RemoteConfigMaxWaitTime);
    f.Field("ArsenalPartsZoom", ArsenalPartsZoom);
    f.Field("NoOutline", NoOutline);
  }
  void Check(RecordCheck& c) const { c.InRange("RemoteConfigMaxWaitTime", RemoteConfigMaxWaitTime, 0, 30); }
};

}  // namespace game
