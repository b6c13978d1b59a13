// EnemyWaveData: one wave of a level's soldiers and how long to wait before releasing it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace game {

struct EnemyWaveData {
  // The soldiers' facades (components implementing IBanditFacade).
  std::vector<eng::Handle<eng::Component>> Enemies;
  float Delay = 0.f;  // seconds of game time

  void Describe(eng::Fields& f) {
    f.Field("Enemies", Enemies);
    f.Field("Delay", Delay);
  }
};

}  // namespace game
