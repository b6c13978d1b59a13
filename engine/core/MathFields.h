// Authored forms of the math types: vectors, rotations and curves. Included by Fields.h,
// so any described field may hold them; the math module itself knows nothing of fields.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace eng {

// Vectors are arrays of numbers: [x, y], [x, y, z], [x, y, z, w] (colours as [r, g, b, a]).
template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static const FieldOps& Ops() {
    static const FieldOps ops{N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", detail::CopyAssign<V>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) { return detail::ReadFloats(&(*static_cast<V*>(f))[0], N, v, r); },
                              [](const void* f, FieldWriter&) { return detail::WriteFloats(&(*static_cast<const V*>(f))[0], N); }};
    return ops;
  }
};

// Rotations are authored as Euler angles in degrees.
template <>
struct FieldTraits<Quat> {
  static const FieldOps& Ops() {
    static const FieldOps ops{"euler [x, y, z]", detail::CopyAssign<Quat>, nullptr,
                              [](void* f, const Value& v, FieldReader& r) {
                                Vec3 e;
                                if (!detail::ReadFloats(&e[0], 3, v, r)) return false;
                                *static_cast<Quat*>(f) = EulerToQuat(e);
                                return true;
                              },
                              [](const void* f, FieldWriter&) {
                                const Vec3 e = QuatToEuler(*static_cast<const Quat*>(f));
                                return detail::WriteFloats(&e[0], 3);
                              }};
    return ops;
  }
};

// A curve key: {"Time", "Value", "InTangent", "OutTangent"} (tangents default to 0), or
// the short form [time, value] / [time, value, inTangent, outTangent].
template <>
struct FieldTraits<Keyframe> {
  static const FieldOps& Ops();
};

// A curve: a list of keys in time order, or {"Keys": [...], "PreWrap": n, "PostWrap": n}
// with n from CurveWrap (both wraps default to Clamp and are written only when set).
template <>
struct FieldTraits<AnimationCurve> {
  static const FieldOps& Ops();
};

}  // namespace eng
