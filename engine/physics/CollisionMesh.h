// Triangle data for mesh colliders, shared (read-only) between a template and its copies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

struct CollisionMesh {
  std::vector<Vec3> Vertices;
  std::vector<uint32_t> Indices;  // three per triangle
};

using CollisionMeshPtr = std::shared_ptr<const CollisionMesh>;

}  // namespace eng
