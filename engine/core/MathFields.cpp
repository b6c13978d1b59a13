/*
 * Turns authored values into curve keys and whole curves, and back again. The two Ops tables at
 * the end wrap the typed readers and writers behind void pointers for the field system. ReadCurve
 * goes through ReadCurveKeys, which uses the vector traits to read the list and then checks its
 * order. The readers work on local copies and assign their result only on success, so a failed
 * read leaves the target as it was.
 */
#include "engine/core/MathFields.h"

namespace eng {
namespace {

// Gives the map form of a key its field list, so the general record reader handles it; Time and
// Value must be present, the tangents may be left out.
struct KeyRecord {
  Keyframe Key;
  void Describe(Fields& f) {
    f.Required("Time", Key.Time);
    f.Required("Value", Key.Value);
    f.Field("InTangent", Key.InTangent);
    f.Field("OutTangent", Key.OutTangent);
  }
};

bool ReadKeyframe(Keyframe& out, const Value& v, FieldReader& r) {
  if (v.IsArray()) {
    const size_t n = v.Size();
    if (n != 2 && n != 4) {
      r.Error("expected a key as [time, value] or [time, value, inTangent, outTangent], found " + std::to_string(n) + " numbers");
      return false;
    }
    // The short form leaves the tangents at zero: [0.5, 2] becomes time 0.5, value 2, tangents 0
    // and 0.
    float k[4] = {0.f, 0.f, 0.f, 0.f};
    if (!detail::ReadFloats(k, static_cast<int>(n), v, r)) return false;
    out = Keyframe{k[0], k[1], k[2], k[3]};
    return true;
  }
  KeyRecord k;
  if (!FieldTraits<KeyRecord>::Ops().Read(&k, v, r)) return false;
  out = k.Key;
  return true;
}

Value WriteKeyframe(const Keyframe& k) {
  Value m = Value::MakeMap();
  m.Set("Time", k.Time);
  m.Set("Value", k.Value);
  m.Set("InTangent", k.InTangent);
  m.Set("OutTangent", k.OutTangent);
  return m;
}

// The wrap is authored as a plain integer, and the limits 0 and 2 are applied before the cast, so
// they have to follow CurveWrap if its values change.
bool ReadCurveWrap(CurveWrap& out, const Value& v, FieldReader& r) {
  int64_t n;
  if (!detail::ReadInteger(n, 0, 2, v, r)) return false;
  out = static_cast<CurveWrap>(n);
  return true;
}

// Keys in time order, all or none: a bad key leaves the curve as it was.
bool ReadCurveKeys(std::vector<Keyframe>& out, const Value& v, FieldReader& r) {
  std::vector<Keyframe> keys;
  if (!FieldTraits<std::vector<Keyframe>>::Ops().Read(&keys, v, r)) return false;
  // Equal neighbours pass, so two keys may share a time. With times 0, 1, 1, 0.5 the loop stops at
  // i = 3 and reports the error under [3].
  for (size_t i = 1; i < keys.size(); ++i)
    if (keys[i].Time < keys[i - 1].Time) {
      r.PushPath("[" + std::to_string(i) + "]");
      r.Error("keys must be in time order: this key's time " + std::to_string(keys[i].Time) + " comes before " +
              std::to_string(keys[i - 1].Time));
      r.PopPath();
      return false;
    }
  out = std::move(keys);
  return true;
}

bool ReadCurve(AnimationCurve& curve, const Value& v, FieldReader& r) {
  // Starts from the curve's present keys and wraps, so a member missing from the map form keeps
  // its current value. The bare array form replaces the keys and leaves both wraps alone.
  std::vector<Keyframe> keys(curve.Keys().begin(), curve.Keys().end());
  CurveWrap pre = curve.GetPreWrap(), post = curve.GetPostWrap();
  bool ok = true;
  if (v.IsArray()) {
    ok = ReadCurveKeys(keys, v, r);
  } else if (v.IsMap()) {
    for (const auto& [key, member] : v.AsMap()) {
      r.PushPath(key);
      // The read stands to the left of && ok so that it still runs after an earlier member failed;
      // one pass then reports the errors of all members.
      if (key == "Keys") ok = ReadCurveKeys(keys, member, r) && ok;
      else if (key == "PreWrap") ok = ReadCurveWrap(pre, member, r) && ok;
      else if (key == "PostWrap") ok = ReadCurveWrap(post, member, r) && ok;
      else {
        r.Error("unknown field (a curve has Keys, PreWrap, PostWrap)");
        ok = false;
      }
      r.PopPath();
    }
  } else {
    r.Error(std::string("expected a curve (an array of keys or {\"Keys\": [...]}), found ") + Value::TypeName(v.GetType()));
    return false;
  }
  // Nothing has touched the curve up to here; one bad member discards the good ones too.
  if (!ok) return false;
  curve.SetKeys(std::move(keys));
  curve.SetPreWrap(pre);
  curve.SetPostWrap(post);
  return true;
}

Value WriteCurve(const AnimationCurve& curve) {
  Value keys = Value::MakeArray();
  for (const Keyframe& k : curve.Keys()) keys.Push(WriteKeyframe(k));
  Value out = Value::MakeMap();
  out.Set("Keys", std::move(keys));
  // The wraps go out as the same integers ReadCurveWrap takes, and Clamp is left out to keep the
  // output short.
  if (curve.GetPreWrap() != CurveWrap::Clamp) out.Set("PreWrap", static_cast<int64_t>(curve.GetPreWrap()));
  if (curve.GetPostWrap() != CurveWrap::Clamp) out.Set("PostWrap", static_cast<int64_t>(curve.GetPostWrap()));
  return out;
}

}  // namespace

const FieldOps& FieldTraits<Keyframe>::Ops() {
  static const FieldOps ops{"curve key", detail::CopyAssign<Keyframe>, nullptr,
                            [](void* f, const Value& v, FieldReader& r) { return ReadKeyframe(*static_cast<Keyframe*>(f), v, r); },
                            [](const void* f, FieldWriter&) { return WriteKeyframe(*static_cast<const Keyframe*>(f)); }};
  return ops;
}

const FieldOps& FieldTraits<AnimationCurve>::Ops() {
  static const FieldOps ops{"curve", detail::CopyAssign<AnimationCurve>, nullptr,
                            [](void* f, const Value& v, FieldReader& r) { return ReadCurve(*static_cast<AnimationCurve*>(f), v, r); },
                            [](const void* f, FieldWriter&) { return WriteCurve(*static_cast<const AnimationCurve*>(f)); }};
  return ops;
}

}  // namespace eng
