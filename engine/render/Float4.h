// Float4: four floats worked on at once (the compiler's vector extension, so every target
// gets its own SIMD or plain code). Each lane does exactly the float arithmetic written,
// so results match the same sums done one component at a time.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace eng::simd {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

inline Float4 Splat(float v) { return Float4{v, v, v, v}; }
inline Float4 Load(const float* p) { return Float4{p[0], p[1], p[2], p[3]}; }
inline Int4 Load(const int32_t* p) { return Int4{p[0], p[1], p[2], p[3]}; }
inline Float4 From(const Vec3& v, float w = 0.f) { return Float4{v.x, v.y, v.z, w}; }
inline Float4 From(const Vec4& v) { return Float4{v.x, v.y, v.z, v.w}; }
// Per lane: a where the mask is set (all ones), else b.
inline Float4 Select(Int4 mask, Float4 a, Float4 b) {
  return reinterpret_cast<Float4>((reinterpret_cast<Int4>(a) & mask) | (reinterpret_cast<Int4>(b) & ~mask));
}
// Reads and writes four floats at memory of any alignment and type.
using Unaligned = float __attribute__((vector_size(16), aligned(4), may_alias));
inline Float4 LoadAt(const void* from) { return *static_cast<const Unaligned*>(from); }
inline void Store(void* to, Float4 v) { *static_cast<Unaligned*>(to) = v; }

}  // namespace eng::simd
