// FullBodyBipedIK: a humanoid's hands put on targets with the whole upper body helping.
// Each hand has an effector (a target with position and rotation weights) and each arm a
// bend constraint (a goal the elbow turns toward, with a weight). A hand target beyond the
// arm's reach leans the chest toward it by BodyPull of the missing distance before the
// arms are solved, so a held weapon can be brought further than the arms alone allow.
// A grounder may drive this solver: it switches the solver off as a self-updating
// component and solves it after the legs (GrounderIK::FullBody).
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/ik/IkPoseMemory.h"
#include "engine/ik/IkSolver.h"
#include "engine/math/Math.h"

namespace eng {

class RigBones;
class Transform;

struct FbbEffector {
  Handle<Transform> Target;  // without one the effector does nothing
  float PositionWeight = 0.f;  // 0..1
  float RotationWeight = 0.f;  // 0..1
  void Describe(Fields& f);
};

struct FbbBendConstraint {
  Handle<Transform> BendGoal;  // without one the elbow keeps its animated bend
  float Weight = 0.f;          // 0..1
  void Describe(Fields& f);
};

struct FbbArm {
  Handle<Transform> Upper, Lower, Hand;
  FbbEffector Effector;
  FbbBendConstraint Bend;
  void Describe(Fields& f);
};

class FullBodyBipedIK final : public IkSolver {
 public:
  Handle<Transform> Chest;  // the bone the arms hang from; optional
  FbbArm LeftArm, RightArm;
  float Weight = 1.f;     // 0..1, scales every effector (the solver's position weight)
  float BodyPull = 0.5f;  // 0..1, share of an out-of-reach distance the chest leans

  // Arms "upperarm_l/lowerarm_l/hand_l" and "_r", chest "spine_02", from a rig.
  bool BindHumanoid(const RigBones& rig);
  void Solve() override;
  void Describe(Fields& f) override;

 private:
  void LeanChest();
  IkPoseMemory _memory;
};

}  // namespace eng
