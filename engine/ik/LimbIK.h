// LimbIK: two-bone IK on an arm or a leg (upper -> lower -> end) toward a target, with
// an optional bend goal the elbow or knee turns toward. The target is a transform or,
// without one, the IKPosition/IKRotation set from code. Content may name the bones
// instead ("upperBone", ...): they are bound from the character's RigBones (on this
// object or above it) at the first solve that finds them, so a prefab whose skeleton is
// built at run time can author its limbs.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ik/IkPoseMemory.h"
#include "engine/ik/IkSolver.h"
#include "engine/math/Math.h"

namespace eng {

class RigBones;
class Transform;

class LimbIK final : public IkSolver {
 public:
  Handle<Transform> Upper, Lower, End;
  Handle<Transform> Target;    // optional
  Handle<Transform> BendGoal;  // optional
  Vec3 IKPosition{0.f};        // world; used when Target is unset
  Quat IKRotation{1, 0, 0, 0};
  float PositionWeight = 1.f;  // 0..1
  float RotationWeight = 0.f;  // 0..1
  float BendGoalWeight = 1.f;  // 0..1
  // How much of the end bone's world rotation from before the solve it keeps (a hand
  // holding its animated orientation while the arm moves). Applied after RotationWeight.
  float MaintainRotationWeight = 0.f;  // 0..1
  // Scales the bend goal's pull: fading it to 0 lets the limb bend in its animated plane.
  float BendModifierWeight = 1.f;  // 0..1

  std::string UpperBone, LowerBone, EndBone;  // optional names, bound when the handles are unset

  // Picks the three bones by name from a rig; false when one is missing.
  bool BindBones(const RigBones& rig, std::string_view upper, std::string_view lower, std::string_view end);
  void Solve() override;
  void Describe(Fields& f) override;

 private:
  IkPoseMemory _memory;
};

}  // namespace eng
