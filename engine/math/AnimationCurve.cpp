/*
 * Evaluates a curve through keyframes by cubic Hermite interpolation. The keys are kept sorted by
 * time, which SetKeys and AddKey ensure and Evaluate needs for its binary search. Times outside
 * the keys first go through WrapTime.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
  return AnimationCurve({Keyframe{startTime, value, 0.f, 0.f}, Keyframe{endTime, value, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float span = endTime - startTime;
  // Using the slope for both tangents makes the cubic a straight line: from (0, 0) to (2, 10) it
  // is 5. Equal times get 0 to avoid the division.
  const float slope = span != 0.f ? (endValue - startValue) / span : 0.f;
  return AnimationCurve({Keyframe{startTime, startValue, slope, slope}, Keyframe{endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  return AnimationCurve({Keyframe{startTime, startValue, 0.f, 0.f}, Keyframe{endTime, endValue, 0.f, 0.f}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  _keys = std::move(keys);
  // Stable, so keys with equal times keep the order they were given in.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

size_t AnimationCurve::AddKey(const Keyframe& key) {
  // Finds the place behind keys of the same time, in line with the stable sort in SetKeys.
  const auto it = std::upper_bound(_keys.begin(), _keys.end(), key.Time, [](float t, const Keyframe& k) { return t < k.Time; });
  const auto index = it - _keys.begin();
  _keys.insert(it, key);
  return static_cast<size_t>(index);
}

// Needs at least one key. Offsets are taken from the first key, since a curve need not start at
// time 0.
float AnimationCurve::WrapTime(float t) const {
  const float start = _keys.front().Time;
  const float end = _keys.back().Time;
  const float length = end - start;
  if (length <= 0.f) return start;
  const CurveWrap wrap = t < start ? _preWrap : _postWrap;
  switch (wrap) {
    case CurveWrap::Loop:
      return start + Repeat(t - start, length);
    case CurveWrap::PingPong:
      return start + PingPong(t - start, length);
    case CurveWrap::Clamp:
      break;
  }
  return std::clamp(t, start, end);
}

float AnimationCurve::Evaluate(float t) const {
  if (_keys.empty()) return 0.f;
  if (_keys.size() == 1 || !std::isfinite(t)) return _keys.front().Value;
  if (t < _keys.front().Time || t > _keys.back().Time) t = WrapTime(t);
  // These two returns leave t strictly between the first and last key, so the search below finds a
  // key that has another before it.
  if (t >= _keys.back().Time) return _keys.back().Value;
  if (t <= _keys.front().Time) return _keys.front().Value;

  // The segment [k0, k1] with k0.Time <= t < k1.Time.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float x, const Keyframe& k) { return x < k.Time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.Time - k0.Time;
  if (dt <= 0.f) return k1.Value;
  // An infinite tangent marks a step: the value of k0 holds until k1 is reached.
  if (!std::isfinite(k0.OutTangent) || !std::isfinite(k1.InTangent)) return k0.Value;

  const float s = (t - k0.Time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  // Tangents are value per unit of time, while s runs from 0 to 1 over the segment, hence the
  // factor dt. With flat tangents from 0 to 10, s = 0.25 gives h01 = 0.15625 and a value of
  // 1.5625.
  return h00 * k0.Value + h10 * dt * k0.OutTangent + h01 * k1.Value + h11 * dt * k1.InTangent;
}

}  // namespace eng
