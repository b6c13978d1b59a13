// Frustum: the six planes of a view-projection matrix (GL clip depth -1..1), for culling
// boxes on the CPU.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace eng {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the box is wholly outside one plane (may keep a few boxes near corners).
  bool Intersects(const Bounds& box) const;
  bool Contains(const Vec3& point) const;

 private:
  Vec4 _planes[6];  // xyz: inward normal, w: offset; inside when dot(n, p) + w >= 0
  // The same planes a component to a row, padded to eight with planes that pass
  // everything, and per plane and axis whether the box's Max (all ones) or Min is the
  // corner furthest along the normal: a box meets four planes at once.
  alignas(16) float _rows[4][8];
  alignas(16) int32_t _takeMax[3][8];
};

}  // namespace eng
