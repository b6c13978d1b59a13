/*
 * Evaluates a curve by clamping outside the keys and blending the two keys around t inside them.
 */
#include "game/config/EaseCurve.h"

#include <algorithm>

namespace game {

float EaseCurve::Evaluate(float t) const {
  if (Keys.empty()) return std::clamp(t, 0.f, 1.f);
  if (t <= Keys.front().Time) return Keys.front().Value;
  if (t >= Keys.back().Time) return Keys.back().Value;
  // First key later than t; the returns above ensure it has a predecessor.
  const auto next = std::upper_bound(Keys.begin(), Keys.end(), t, [](float x, const EaseKey& k) { return x < k.Time; });
  const EaseKey& b = *next;
  const EaseKey& a = *(next - 1);
  const float span = b.Time - a.Time;
  if (span <= 0.f) return b.Value;
  const float s = (t - a.Time) / span;
  // With flat tangents, values 0 and 4 give 2 at s = 0.5.
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.Value + (s3 - 2 * s2 + s) * span * a.OutTangent + (-2 * s3 + 3 * s2) * b.Value +
         (s3 - s2) * span * b.InTangent;
}

}  // namespace game
