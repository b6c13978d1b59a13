// EnemyWeaponConfig: how one kind of soldier shoots: the damage of a hitting bullet and the
// rhythm of its bursts. One record file per soldier kind, named by the soldier's installer.
#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Math.h"

namespace game {

struct EnemyWeaponConfig {
  int Damage = 0;               // hero health taken by one hitting bullet
  float HitChance = 0.f;        // 0..1: chance that a burst is aimed to hit
  eng::Vec2 ShotsInSquirt{0.f};  // shots per burst, min and max, both whole and included
  float Cooldown_1shot = 0.f;   // seconds between the shots of a burst
  eng::Vec2 Cooldown_Squirt{0.f};  // seconds from one burst's start to the next, min and max

  void Describe(eng::Fields& f) {
    f.Field("Damage", Damage);
    f.Field("HitChance", HitChance);
    f.Field("ShotsInSquirt", ShotsInSquirt);
    f.Field("Cooldown_1shot", Cooldown_1shot);
    f.Field("Cooldown_Squirt", Cooldown_Squirt);
  }
};

}  // namespace game
