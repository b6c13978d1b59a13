// AnimationCurve: a keyframed float curve, cubic Hermite between keys with a tangent on
// each side of every key. A plain value type, owned by whoever holds it (a component's
// authored field, an ease of a tween, a camera's zoom profile).
//
// Authored in content as a list of keys, each {"time", "value", "inTangent", "outTangent"}
// (tangents default to 0) or the short form [time, value] / [time, value, in, out]; or as
// {"keys": [...], "preWrap": n, "postWrap": n} with n from CurveWrap. Keys must come in
// time order. `f.Field("curve", _curve)` reads and writes it through FieldTraits below.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Math.h"

namespace eng {

struct Keyframe {
  float Time = 0.f;
  float Value = 0.f;
  // Slopes (value per second) arriving at and leaving the key. An infinite slope holds
  // the previous key's value until the next key (a step).
  float InTangent = 0.f;
  float OutTangent = 0.f;

  void Describe(Fields& f) {
    f.Field("time", Time);
    f.Field("value", Value);
    f.Field("inTangent", InTangent);
    f.Field("outTangent", OutTangent);
  }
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

// --- Authored form ------------------------------------------------------------------
namespace detail {
// One key, long or short form; false (with an error at the reader's path) when malformed.
inline bool ReadKeyframe(Keyframe& out, const Value& v, FieldReader& r) {
  if (v.IsArray()) {
    const size_t n = v.Size();
    if (n != 2 && n != 4) {
      r.Error("expected a key as [time, value] or [time, value, inTangent, outTangent], found " + std::to_string(n) + " numbers");
      return false;
    }
    float k[4] = {0.f, 0.f, 0.f, 0.f};
    if (!ReadFloats(k, static_cast<int>(n), v, r)) return false;
    out = Keyframe{k[0], k[1], k[2], k[3]};
    return true;
  }
  Keyframe k;
  if (!FieldTraits<Keyframe>::Ops().Read(&k, v, r)) return false;
  out = k;
  return true;
}

inline bool ReadCurveWrap(CurveWrap& out, const Value& v, FieldReader& r) {
  int64_t n;
  if (!ReadInteger(n, 0, 2, v, r)) return false;
  out = static_cast<CurveWrap>(n);
  return true;
}

inline bool ReadCurveKeys(std::vector<Keyframe>& out, const Value& v, FieldReader& r) {
  if (!v.IsArray()) {
    r.Error(std::string("expected an array of keys, found ") + Value::TypeName(v.GetType()));
    return false;
  }
  std::vector<Keyframe> keys(v.Size());
  bool ok = true;
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string segment = "[";  // built up, not with operator+: GCC 12 warns falsely on that
    segment += std::to_string(i);
    segment += ']';
    r.PushPath(segment);
    if (!ReadKeyframe(keys[i], v.AsArray()[i], r)) {
      ok = false;
    } else if (i > 0 && ok && keys[i].Time < keys[i - 1].Time) {
      r.Error("keys must be in time order: this key's time " + std::to_string(keys[i].Time) + " comes before " +
              std::to_string(keys[i - 1].Time));
      ok = false;
    }
    r.PopPath();
  }
  if (ok) out = std::move(keys);
  return ok;
}
}  // namespace detail

template <>
struct FieldTraits<AnimationCurve> {
  static const FieldOps& Ops() {
    static const FieldOps ops{"curve", detail::CopyAssign<AnimationCurve>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) {
                                auto& curve = *static_cast<AnimationCurve*>(f);
                                std::vector<Keyframe> keys = std::vector<Keyframe>(curve.Keys().begin(), curve.Keys().end());
                                CurveWrap pre = curve.GetPreWrap(), post = curve.GetPostWrap();
                                bool ok = true;
                                if (v.IsArray()) {
                                  ok = detail::ReadCurveKeys(keys, v, r);
                                } else if (v.IsMap()) {
                                  for (const auto& [key, member] : v.AsMap()) {
                                    r.PushPath(key);
                                    if (key == "keys")
                                      ok = detail::ReadCurveKeys(keys, member, r) && ok;
                                    else if (key == "preWrap")
                                      ok = detail::ReadCurveWrap(pre, member, r) && ok;
                                    else if (key == "postWrap")
                                      ok = detail::ReadCurveWrap(post, member, r) && ok;
                                    else {
                                      r.Error("unknown field (a curve has keys, preWrap, postWrap)");
                                      ok = false;
                                    }
                                    r.PopPath();
                                  }
                                } else {
                                  r.Error(std::string("expected a curve (an array of keys or {\"keys\": [...]}), found ") +
                                          Value::TypeName(v.GetType()));
                                  return false;
                                }
                                if (!ok) return false;
                                curve.SetKeys(std::move(keys));
                                curve.SetPreWrap(pre);
                                curve.SetPostWrap(post);
                                return true;
                              },
                              [](const void* f, FieldWriter&) {
                                const auto& curve = *static_cast<const AnimationCurve*>(f);
                                Value keys = Value::MakeArray();
                                for (const Keyframe& k : curve.Keys()) {
                                  Value m = Value::MakeMap();
                                  m.Set("time", k.Time);
                                  m.Set("value", k.Value);
                                  m.Set("inTangent", k.InTangent);
                                  m.Set("outTangent", k.OutTangent);
                                  keys.Push(std::move(m));
                                }
                                Value out = Value::MakeMap();
                                out.Set("keys", std::move(keys));
                                out.Set("preWrap", static_cast<int64_t>(curve.GetPreWrap()));
                                out.Set("postWrap", static_cast<int64_t>(curve.GetPostWrap()));
                                return out;
                              }};
    return ops;
  }
};

}  // namespace eng
