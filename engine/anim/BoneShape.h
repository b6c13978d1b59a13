// BoneShape: the primitive that draws one bone of a low-poly rig. Pure data for the
// renderer (and a size hint for a ragdoll's collider); the bone's GameObject owns it.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

enum class BoneShapeKind : int { Box = 0, Capsule = 1, Sphere = 2 };

class BoneShape final : public Component {
 public:
  BoneShapeKind Kind = BoneShapeKind::Box;
  // Box: full extents. Capsule: x radius, y full height along the bone's local Y. Sphere: x radius.
  Vec3 Size{0.1f};
  Vec3 Center{0.f};  // offset in the bone's local space
  Color Tint{0.6f, 0.6f, 0.6f, 1.f};

  void Describe(Fields& f) override;
};

}  // namespace eng
