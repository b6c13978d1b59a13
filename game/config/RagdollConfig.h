// RagdollConfig: the death blend into physics and the throws applied to bodies.
#pragma once

#include <utility>

#include "engine/core/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "game/config/RecordCheck.h"

namespace game {

// Holds the numbers and easing curves for a body's switch to physics on death, with the forces
// that push it. Describe ties each field to its JSON key, and Check repeats those keys as error
// paths, so a renamed key has to change in both. Check only reports: a record with bad values
// keeps them.
struct RagdollConfig {
  float DeathMappingDuration = 0.f;
  eng::AnimationCurve DeathMappingEase;
  float DeathMuscleDuration = 0.f;
  eng::AnimationCurve DeathMuscleEase;
  float DeathMusclePosition = 0.f;
  float DeathPinDuration = 0.f;
  eng::AnimationCurve DeathPinEase;
  float DeathPinPosition = 0.f;
  float DontActiveRagdollChance = 0.f;  // 0..1
  float HitReactionForce = 0.f;
  float ThrowHeadForce = 0.f;
  float ThrowRagdollOnBulletTrackingForce = 0.f;
  float HeroThrowForce = 0.f;  // carried, read by nothing

  void Describe(eng::Fields& f) {
    f.Field("DeathMappingDuration", DeathMappingDuration);
    f.Field("DeathMappingEase", DeathMappingEase);
    f.Field("DeathMuscleDuration", DeathMuscleDuration);
    f.Field("DeathMuscleEase", DeathMuscleEase);
    f.Field("DeathMusclePosition", DeathMusclePosition);
    f.Field("DeathPinDuration", DeathPinDuration);
    f.Field("DeathPinEase", DeathPinEase);
    f.Field("DeathPinPosition", DeathPinPosition);
    f.Field("DontActiveRagdollChance", DontActiveRagdollChance);
    f.Field("HitReactionForce", HitReactionForce);
    f.Field("ThrowHeadForce", ThrowHeadForce);
    f.Field("ThrowRagdollOnBulletTrackingForce", ThrowRagdollOnBulletTrackingForce);
    f.Field("HeroThrowForce", HeroThrowForce);
  }
  void Check(RecordCheck& c) const {
    // A chance of 0 or 1 passes; 1.2 is reported as outside 0 to 1.
    c.InRange("DontActiveRagdollChance", DontActiveRagdollChance, 0, 1);
    // The first entry spells out std::pair to give the list its element type, and the braced
    // entries after it follow that type. Zero is accepted for each of these, while a negative
    // number or NaN is reported.
    for (const auto& [path, v] : {std::pair{"DeathMappingDuration", DeathMappingDuration}, {"DeathMuscleDuration", DeathMuscleDuration},
                                  {"DeathMusclePosition", DeathMusclePosition}, {"DeathPinDuration", DeathPinDuration},
                                  {"DeathPinPosition", DeathPinPosition}, {"HitReactionForce", HitReactionForce},
                                  {"ThrowHeadForce", ThrowHeadForce}})
      c.AtLeast(path, v, 0);
    // An ease with no key would hold its weight at the curve's 0 for the whole tween.
    for (const auto& [path, ease] : {std::pair{"DeathMappingEase", &DeathMappingEase}, {"DeathMuscleEase", &DeathMuscleEase},
                                     {"DeathPinEase", &DeathPinEase}})
      if (ease->Empty()) c.Fail(path, "needs at least one key");
  }
};

}  // namespace game
