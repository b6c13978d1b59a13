// IkPoseMemory: lets a solver tell an animated pose from the one it wrote itself. When
// no animator rewrites the bones between frames, a solver would otherwise start from
// its own last result and creep (a weight below 1 would compound, a lowered pelvis sink
// further). Before solving, bones that still hold exactly what the last solve wrote get
// back the pose that solve started from.
#pragma once

#include <span>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

class Transform;

class IkPoseMemory {
 public:
  // Call first: restores unanimated bones, then remembers the pose the solve starts from.
  void Begin(std::span<Transform* const> bones);
  // Call last: remembers what the solve wrote.
  void End(std::span<Transform* const> bones);

 private:
  std::vector<BonePose> _before, _written;
  bool _valid = false;
};

}  // namespace eng
