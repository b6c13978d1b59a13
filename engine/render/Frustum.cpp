#include "engine/render/Frustum.h"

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
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vec4& p : _planes) {
    // The box corner furthest along the plane's normal.
    const Vec3 v{p.x >= 0.f ? box.Max.x : box.Min.x, p.y >= 0.f ? box.Max.y : box.Min.y, p.z >= 0.f ? box.Max.z : box.Min.z};
    if (glm::dot(Vec3(p), v) + p.w < 0.f) return false;
  }
  return true;
}

bool Frustum::Contains(const Vec3& point) const {
  for (const Vec4& p : _planes)
    if (glm::dot(Vec3(p), point) + p.w < 0.f) return false;
  return true;
}

}  // namespace eng
