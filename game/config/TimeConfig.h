// TimeConfig: the slow-motion levels the time controller composes.
#pragma once

#include "engine/core/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "game/config/RecordCheck.h"

namespace game {

// Holds the time scales used for slow motion and the tweens that go with them; a scale of 1 is
// normal speed and 0.5 is half speed. Describe ties the fields to JSON keys and Check reports
// under the same names, so the two must be renamed together. Check covers the five scales;
// durations and curves are not looked at.
struct TimeConfig {
  float ZoomedTimeScale = 1.f;
  float FinalBulletTimeScale = 1.f;
  float BreathHoldTimeScale = 1.f;
  eng::AnimationCurve BreathHoldTweenEase;
  float BreathHoldTweenDuration = 0.f;  // seconds
  // The explosion fields come in two sets of four, one for each stage: scale, duration, tween
  // duration and tween ease.
  float ExplosionTimeScale1 = 1.f;
  float ExplosionTimeScale1Duration = 0.f;
  float ExplosionTimeScale1TweenDuration = 0.f;
  eng::AnimationCurve ExplosionTimeScale1TweenEase;
  float ExplosionTimeScale2 = 1.f;
  float ExplosionTimeScale2Duration = 0.f;
  float ExplosionTimeScale2TweenDuration = 0.f;
  eng::AnimationCurve ExplosionTimeScale2TweenEase;

  void Describe(eng::Fields& f) {
    f.Field("ZoomedTimeScale", ZoomedTimeScale);
    f.Field("FinalBulletTimeScale", FinalBulletTimeScale);
    f.Field("BreathHoldTimeScale", BreathHoldTimeScale);
    f.Field("BreathHoldTweenEase", BreathHoldTweenEase);
    f.Field("BreathHoldTweenDuration", BreathHoldTweenDuration);
    f.Field("ExplosionTimeScale1", ExplosionTimeScale1);
    f.Field("ExplosionTimeScale1Duration", ExplosionTimeScale1Duration);
    f.Field("ExplosionTimeScale1TweenDuration", ExplosionTimeScale1TweenDuration);
    f.Field("ExplosionTimeScale1TweenEase", ExplosionTimeScale1TweenEase);
    f.Field("ExplosionTimeScale2", ExplosionTimeScale2);
    f.Field("ExplosionTimeScale2Duration", ExplosionTimeScale2Duration);
    f.Field("ExplosionTimeScale2TweenDuration", ExplosionTimeScale2TweenDuration);
    f.Field("ExplosionTimeScale2TweenEase", ExplosionTimeScale2TweenEase);
  }
  void Check(RecordCheck& c) const {
    // The floor keeps out 0, which would stop scaled time altogether, and the ceiling keeps out
    // speed-ups. A scale of 0 is reported as "expected 0.01 to 1, found 0".
    c.InRange("ZoomedTimeScale", ZoomedTimeScale, 0.01, 1);
    c.InRange("FinalBulletTimeScale", FinalBulletTimeScale, 0.01, 1);
    c.InRange("BreathHoldTimeScale", BreathHoldTimeScale, 0.01, 1);
    c.InRange("ExplosionTimeScale1", ExplosionTimeScale1, 0.01, 1);
    c.InRange("ExplosionTimeScale2", ExplosionTimeScale2, 0.01, 1);
  }
};

}  // namespace game
