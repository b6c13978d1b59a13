// TrapsConfig: explosive barrels, balconies, falling traps and breakable buildings.
#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Math.h"
#include "game/config/RecordCheck.h"

namespace game {

// How an explosion-style push is applied to a body, by stored number.
enum class EForceMode : int { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Plain data with defaults, filled and read through Describe, which pairs each member with its
// stored name. The members share no logic here: nothing is derived from them and Check adds no
// condition between them. A new tuning value therefore needs two edits, the member with its
// default and a matching line in Describe; with the first alone it compiles but stays out of the
// record.
struct TrapsConfig {
  float BarrelTempZoomOutTime = 0.f;  // seconds
  eng::Vec2 ExplodeDelay{0.f};        // (min, max) seconds
  int BarrelHealth = 0;
  int ExplodeDamage = 0;
  float ExplodeRadius = 0.f;
  float ExplodeForce = 0.f;
  float ExplodeUpForceMultiplier = 0.f;
  float BalconyBreakForce = 0.f;
  float BalconyBreakRadius = 0.f;
  float BalconyUpwardsModifier = 0.f;
  // Stored as the enum's number, so the default is 1. The numbers skip 3 and 4, and renumbering an
  // enumerator would change the meaning of records already written.
  EForceMode BalconyForceMode = EForceMode::Impulse;
  float FallTrapForce = 0.f;
  float FallTrapRadius = 0.f;
  float FallTrapUpwardsModifier = 0.f;
  float FallTrapDownForce = 0.f;
  float FallDetonatorForce = 0.f;
  float EnemyOnTrapRandomForce = 0.f;
  float BuildingBreakForce = 0.f;
  float BuildingTossForce = 0.f;
  float BuildingAngularForce = 0.f;
  float ClearShardsDelay = 0.f;  // seconds
  // Starts at 1, while the other numbers in this struct start at 0.
  float BuildingBreakPower = 1.f;

  void Describe(eng::Fields& f) {
    f.Field("BarrelTempZoomOutTime", BarrelTempZoomOutTime);
    f.Field("ExplodeDelay", ExplodeDelay);
    f.Field("BarrelHealth", BarrelHealth);
    f.Field("ExplodeDamage", ExplodeDamage);
    f.Field("ExplodeRadius", ExplodeRadius);
    f.Field("ExplodeForce", ExplodeForce);
    f.Field("ExplodeUpForceMultiplier", ExplodeUpForceMultiplier);
    f.Field("BalconyBreakForce", BalconyBreakForce);
    f.Field("BalconyBreakRadius", BalconyBreakRadius);
    f.Field("BalconyUpwardsModifier", BalconyUpwardsModifier);
    f.Field("BalconyForceMode", BalconyForceMode);
    f.Field("FallTrapForce", FallTrapForce);
    f.Field("FallTrapRadius", FallTrapRadius);
    f.Field("FallTrapUpwardsModifier", FallTrapUpwardsModifier);
    f.Field("FallTrapDownForce", FallTrapDownForce);
    f.Field("FallDetonatorForce", FallDetonatorForce);
    f.Field("EnemyOnTrapRandomForce", EnemyOnTrapRandomForce);
    f.Field("BuildingBreakForce", BuildingBreakForce);
    f.Field("BuildingTossForce", BuildingTossForce);
    f.Field("BuildingAngularForce", BuildingAngularForce);
    f.Field("ClearShardsDelay", ClearShardsDelay);
    f.Field("BuildingBreakPower", BuildingBreakPower);
  }
  // Leaves the RecordCheck untouched, so this record never adds an error and readers get the
  // numbers as stored, with no range applied here.
  void Check(RecordCheck&) const {}  // every value of its kind is playable
};

}  // namespace game
