// FixedJoint: holds two bodies in the pose they had when it was made.
#pragma once

#include "engine/physics/Joint.h"

namespace eng {

class FixedJoint final : public Joint {
 protected:
  void Build(physics_detail::JointData& data) override;
};

}  // namespace eng
