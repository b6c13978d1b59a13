// LookAtIK: turns the spine a little and the head the rest of the way toward a target.
// BodyWeight is the share of the turn the spine bones take together; HeadWeight how far
// the head then turns; ClampWeight fades the whole look out as the target moves behind.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ik/IkPoseMemory.h"
#include "engine/ik/IkSolver.h"
#include "engine/math/Math.h"

namespace eng {

class Transform;

class LookAtIK final : public IkSolver {
 public:
  std::vector<Handle<Transform>> Spine;  // parents first; may be empty
  Handle<Transform> Head;
  Vec3 HeadAxis = axis::Forward;         // the head's facing, in its local space
  Handle<Transform> Target;              // optional; else IKPosition
  Vec3 IKPosition{0.f};
  float Weight = 1.f;                    // 0..1 master weight
  float BodyWeight = 0.5f;               // 0..1
  float HeadWeight = 1.f;                // 0..1
  float ClampWeight = 0.5f;              // 0: no clamp; 1: a target straight behind gets no look at all

  void Solve() override;
  void Describe(Fields& f) override;

 private:
  std::vector<Quat> _saved;
  std::vector<Transform*> _live;  // spine bones, then the head
  IkPoseMemory _memory;
};

}  // namespace eng
