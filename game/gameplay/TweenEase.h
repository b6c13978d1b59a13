// The tuning records' easing curves as tween eases.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "game/config/EaseCurve.h"

namespace game {

// An empty curve is linear from 0 to 1, as the record reads it.
inline eng::AnimationCurve TweenEase(const EaseCurve& ease) {
  if (ease.Keys.empty()) return eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  std::vector<eng::Keyframe> keys;
  keys.reserve(ease.Keys.size());
  for (const EaseKey& k : ease.Keys) keys.push_back({k.Time, k.Value, k.InTangent, k.OutTangent});
  return eng::AnimationCurve(std::move(keys));
}

}  // namespace game
