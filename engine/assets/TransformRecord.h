// The object transform as content reads and writes it: position, rotation as Euler
// degrees, scale. Keys left out keep the transform's current value (prefab overrides).
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

struct TransformRecord {
  Vec3 Position{0.f};
  Quat Rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 Scale{1.f};
  void Describe(Fields& f) {
    f.Field("position", Position);
    f.Field("rotation", Rotation);
    f.Field("scale", Scale);
  }
};

inline bool ReadTransform(Transform& t, const Value& v, FieldReader& r) {
  TransformRecord rec{t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale()};
  const bool ok = FieldTraits<TransformRecord>::Ops().Read(&rec, v, r);
  t.SetLocalPose(rec.Position, rec.Rotation);
  t.SetLocalScale(rec.Scale);
  return ok;
}

inline Value WriteTransform(const Transform& t, FieldWriter& w) {
  const TransformRecord rec{t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale()};
  return FieldTraits<TransformRecord>::Ops().Write(&rec, w);
}

}  // namespace eng
