#include "engine/render/Frustum.h"

#include "engine/render/Float4.h"

namespace eng {

Frustum::Frustum(const Mat4& m) {
  const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  _planes[0] = r3 + r0;  // left
  _planes[1] = r3 - r0;  // right
  _planes[2] = r3 + r1;  // bottom
  _planes[3] = r3 - r1;  // top
  _planes[4] = r3 + r2;  // near
  _planes[5] = r3 - r2;  // far
  for (Vec4& p : _planes) {
    const float len = glm::length(Vec3(p));
    if (len > 0.f) p /= len;
  }
  for (int i = 0; i < 8; ++i) {
    const Vec4 p = i < 6 ? _planes[i] : Vec4(0.f, 0.f, 0.f, 1.f);
    for (int c = 0; c < 4; ++c) _rows[c][i] = p[c];
    for (int c = 0; c < 3; ++c) _takeMax[c][i] = p[c] >= 0.f ? -1 : 0;
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  using namespace simd;
  // For each plane the box corner furthest along its normal; the box is out when one of
  // them is behind its plane. The sum runs in the order a dot product takes.
  Int4 outside = {0, 0, 0, 0};
  for (int g = 0; g < 8; g += 4) {
    const Float4 x = Select(Load(&_takeMax[0][g]), Splat(box.Max.x), Splat(box.Min.x));
    const Float4 y = Select(Load(&_takeMax[1][g]), Splat(box.Max.y), Splat(box.Min.y));
    const Float4 z = Select(Load(&_takeMax[2][g]), Splat(box.Max.z), Splat(box.Min.z));
    const Float4 d = Load(&_rows[0][g]) * x + Load(&_rows[1][g]) * y + Load(&_rows[2][g]) * z + Load(&_rows[3][g]);
    outside |= d < Splat(0.f);
  }
  return !(outside[0] | outside[1] | outside[2] | outside[3]);
}

bool Frustum::Contains(const Vec3& point) const {
  for (const Vec4& p : _planes)
    if (glm::dot(Vec3(p), point) + p.w < 0.f) return false;
  return true;
}

}  // namespace eng
