// AimIK: turns a chain of bones (spine to hand, say) so that one axis of AimTransform
// (a weapon's muzzle, usually at the chain's end) points at a target; the pole axis of
// AimTransform then rolls toward the pole position. Bone weights share the turn out
// along the chain.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ik/IkPoseMemory.h"
#include "engine/ik/IkSolver.h"
#include "engine/math/Math.h"

namespace eng {

class Transform;

class AimIK final : public IkSolver {
 public:
  std::vector<Handle<Transform>> Bones;  // parents first
  std::vector<float> BoneWeights;        // per bone 0..1; missing entries count as 1
  Handle<Transform> AimTransform;
  Vec3 Axis = axis::Forward;             // in AimTransform's local space
  Vec3 PoleAxis = axis::Up;              // in AimTransform's local space
  Handle<Transform> Target;              // optional; else IKPosition
  Handle<Transform> PoleTarget;          // optional; else PolePosition
  Vec3 IKPosition{0.f};
  Vec3 PolePosition{0.f};
  float Weight = 1.f;                    // 0..1, the "position weight"
  float PoleWeight = 0.f;                // 0..1
  int Iterations = 4;
  float Tolerance = 0.1f;                // degrees; stop iterating once this close

  void Solve() override;
  void Describe(Fields& f) override;

 private:
  void AimPass(Transform& aim, const Vec3& target);
  std::vector<Quat> _saved;
  std::vector<Transform*> _live;
  IkPoseMemory _memory;
};

}  // namespace eng
