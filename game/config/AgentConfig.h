// AgentConfig: movement, reactions and hit handling shared by every agent.
#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/math/Math.h"
#include "game/config/RecordCheck.h"

namespace game {

// Holds agent tuning as plain data together with the description used to read it. When the record
// goes through ConfigLoader, Describe serves twice: a default instance is written through it to
// learn which keys the file must contain, and then the file's values are read into the members.
// The initial values are therefore starting points, not fallbacks for absent keys.
struct AgentConfig {
  eng::Vec2 HeroShotReactionDelay{0.f};  // (min, max) seconds
  float ShudderReactionDelay = 0.f;
  eng::Vec2 AttackDuration{0.f};  // (min, max) seconds
  float MotionSpeedWalk = 0.f;
  float MotionSpeedRun = 0.f;
  float RotationSmoothTime = 0.f;
  float AlmostStopEpsilon = 0.f;
  float MotionSpeedToWalkAnimSpeed = 0.f;
  eng::Vec2 MotionSpeedWalkRunRange{0.f};
  float StopDist = 0.f;
  // The five hit-reaction layer values are carried in the record and read by nothing.
  float HitReactionOffset = 0.f;
  float HitReactionSpeed = 0.f;
  float HitReactLayerIn = 0.f;
  float HitReactLayer = 0.f;
  float HitReactLayerOut = 0.f;
  float OnHitShootBan = 0.f;
  float OnHitMoveBan = 0.f;
  float ThrowForce = 0.f;
  float ThrowAngularForce = 0.f;
  float ThrowUpForce = 0.f;
  float HelmetDamageMultiplier = 1.f;
  float DropWeaponForce = 0.f;
  float DropWeaponAngularForce = 0.f;
  std::string ThermalMaterial;  // material name

  // The strings are the keys in the data and some differ from the members, such as
  // MotionSpeed_Walk for MotionSpeedWalk. A member can be renamed freely, but changing a string
  // means changing the record files with it. A new member needs a line here, or it is neither read
  // nor required.
  void Describe(eng::Fields& f) {
    f.Field("HeroShotReactionDelay", HeroShotReactionDelay);
    f.Field("ShudderReactionDelay", ShudderReactionDelay);
    f.Field("AttackDuration", AttackDuration);
    f.Field("MotionSpeed_Walk", MotionSpeedWalk);
    f.Field("MotionSpeed_Run", MotionSpeedRun);
    f.Field("RotationSmoothTime", RotationSmoothTime);
    f.Field("AlmostStopEpsilon", AlmostStopEpsilon);
    f.Field("MotionSpeedToWalkAnimSpeed", MotionSpeedToWalkAnimSpeed);
    f.Field("MotionSpeed_WalkRun_Range", MotionSpeedWalkRunRange);
    f.Field("StopDist", StopDist);
    f.Field("HitReactionOffset", HitReactionOffset);
    f.Field("HitReactionSpeed", HitReactionSpeed);
    f.Field("HitReactLayerIn", HitReactLayerIn);
    f.Field("HitReactLayer", HitReactLayer);
    f.Field("HitReactLayerOut", HitReactLayerOut);
    f.Field("OnHitShootBan", OnHitShootBan);
    f.Field("OnHitMoveBan", OnHitMoveBan);
    f.Field("ThrowForce", ThrowForce);
    f.Field("ThrowAngularForce", ThrowAngularForce);
    f.Field("ThrowUpForce", ThrowUpForce);
    f.Field("HelmetDamageMultiplier", HelmetDamageMultiplier);
    f.Field("DropWeaponForce", DropWeaponForce);
    f.Field("DropWeaponAngularForce", DropWeaponAngularForce);
    f.Field("ThermalMaterial", ThermalMaterial);
  }
  void Check(RecordCheck&) const {}  // every value of its kind is playable
};

}  // namespace game
