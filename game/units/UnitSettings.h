// UnitSettings: values set on one unit's object: which goal icon it belongs to and an
// optional health of its own instead of the level's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class UnitSettings final : public eng::Component {
 public:
  int MissionGoalIndex = 0;
  bool OverrideHealth = false;
  int Health = 0;

  void Describe(eng::Fields& f) override {
    f.Field("MissionGoalIndex", MissionGoalIndex);
    f.Field("OverrideHealth", OverrideHealth);
    f.Field("Health", Health);
  }
};

}  // namespace game
