// AnimationCurve: a keyframed float curve, cubic Hermite between keys with a tangent on
// each side of every key. A plain value type, owned by whoever holds it (a component's
// authored field, a tuning record's ease, an ease of a tween, a camera's zoom profile).
// Its authored form lives with the other math types' in engine/core/MathFields.h.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

struct Keyframe {
  float Time = 0.f;
  float Value = 0.f;
  // Slopes (value per second) arriving at and leaving the key. An infinite slope holds
  // the previous key's value until the next key (a step).
  float InTangent = 0.f;
  float OutTangent = 0.f;

  bool operator==(const Keyframe&) const = default;
};

// What the curve does outside its first and last key.
enum class CurveWrap : uint8_t { Clamp = 0, Loop = 1, PingPong = 2 };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time (stable, so equal times keep their order: a jump).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Constant(float startTime, float endTime, float value);
  // A straight line: both tangents are the slope.
  static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
  // Flat tangents at both ends: slow in, slow out.
  static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

  // The value at t. An empty curve is 0; a single key is constant.
  float Evaluate(float t) const;

  // Inserts in time order (after keys of the same time); returns its index.
  size_t AddKey(const Keyframe& key);
  void SetKeys(std::vector<Keyframe> keys);
  void Clear() { _keys.clear(); }
  std::span<const Keyframe> Keys() const { return _keys; }
  size_t KeyCount() const { return _keys.size(); }
  bool Empty() const { return _keys.empty(); }
  float StartTime() const { return _keys.empty() ? 0.f : _keys.front().Time; }
  float EndTime() const { return _keys.empty() ? 0.f : _keys.back().Time; }

  CurveWrap GetPreWrap() const { return _preWrap; }
  CurveWrap GetPostWrap() const { return _postWrap; }
  void SetPreWrap(CurveWrap w) { _preWrap = w; }
  void SetPostWrap(CurveWrap w) { _postWrap = w; }

  bool operator==(const AnimationCurve&) const = default;

 private:
  float WrapTime(float t) const;

  std::vector<Keyframe> _keys;
  CurveWrap _preWrap = CurveWrap::Clamp;
  CurveWrap _postWrap = CurveWrap::Clamp;
};

}  // namespace eng
