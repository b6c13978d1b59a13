// Frustum: the six planes of a view-projection matrix (GL clip depth -1..1), for culling
// boxes on the CPU.
#pragma once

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
};

}  // namespace eng
