// The object transform as content reads and writes it: position, rotation as Euler
// degrees, scale. Keys left out keep the transform's current value (prefab overrides).
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

struct TransformRecord {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 scale{1.f};
  void Describe(Fields& f) {
    f.Field("position", position);
    f.Field("rotation", rotation);
    f.Field("scale", scale);
  }
};

inline bool ReadTransform(Transform& t, const Value& v, FieldReader& r) {
  TransformRecord rec{t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale()};
  const bool ok = FieldTraits<TransformRecord>::Ops().read(&rec, v, r);
  t.SetLocalPose(rec.position, rec.rotation);
  t.SetLocalScale(rec.scale);
  return ok;
}

inline Value WriteTransform(const Transform& t, FieldWriter& w) {
  const TransformRecord rec{t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale()};
  return FieldTraits<TransformRecord>::Ops().write(&rec, w);
}

}  // namespace eng
