// Integer vectors and rectangles (min corner and size) for grid arithmetic.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

using Vec2i = glm::ivec2;
using Vec3i = glm::ivec3;

struct RectInt {
  Vec2i Min{0};
  Vec2i Size{0};
  Vec2i Max() const { return Min + Size; }
  bool operator==(const RectInt&) const = default;
};

}  // namespace game
