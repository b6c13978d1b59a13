// BanditAi: a soldier's own settings in its scene. Only its speed overrides so far; the
// soldier's behaviour settings join them with the soldiers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class BanditAi final : public eng::Component {
 public:
  bool OverrideWalkSpeed = false;
  float WalkSpeed = 0.f;
  bool OverrideRunSpeed = false;
  float RunSpeed = 0.f;

  void Describe(eng::Fields& f) override {
    f.Field("OverrideWalkSpeed", OverrideWalkSpeed);
    f.Field("WalkSpeed", WalkSpeed);
    f.Field("OverrideRunSpeed", OverrideRunSpeed);
    f.Field("RunSpeed", RunSpeed);
  }
};

}  // namespace game
