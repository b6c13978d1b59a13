// AnimationConfig: cross-fade times of agents and the pool of hit-reaction clips.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/config/RecordCheck.h"

namespace game {

struct AnimationConfig {
  float TransitionDuration = 0.f;  // seconds
  float CrouchDuration = 0.f;      // seconds
  float LeftHandIkTweenDuration = 0.f;
  // The next four are carried in the record and read by nothing.
  float LeftHandIkTweenDelay = 0.f;
  bool DisableLeftHandIkOnHitReaction = false;
  float HeroHitReactionDelay = 0.f;
  float HeroReloadDelay = 0.f;
  std::vector<std::string> HitReactions;  // clip names

  // A uniformly random clip of HitReactions; empty when there is none.
  std::string RandomHitReactionClip() const;

  void Describe(eng::Fields& f) {
    f.Field("TransitionDuration", TransitionDuration);
    f.Field("CrouchDuration", CrouchDuration);
    f.Field("LeftHandIkTweenDuration", LeftHandIkTweenDuration);
    f.Field("LeftHandIkTweenDelay", LeftHandIkTweenDelay);
    f.Field("DisableLeftHandIkOnHitReaction", DisableLeftHandIkOnHitReaction);
    f.Field("HeroHitReactionDelay", HeroHitReactionDelay);
    f.Field("HeroReloadDelay", HeroReloadDelay);
    f.Field("HitReactions", HitReactions);
  }
  void Check(RecordCheck&) const {}  // every value of its kind is playable
};

}  // namespace game
