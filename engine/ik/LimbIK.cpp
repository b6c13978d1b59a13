/*
 * Resolves the three bones, turns the component's settings into a TwoBoneGoal and lets
 * SolveTwoBone pose the limb. The pose memory's Begin and End bracket every write to the bones, so
 * a new write belongs between them.
 */
#include "engine/ik/LimbIK.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/RigBones.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/TwoBoneSolve.h"

namespace eng {

bool LimbIK::BindBones(const RigBones& rig, std::string_view upper, std::string_view lower, std::string_view end) {
  Upper = rig.FindBone(upper);
  Lower = rig.FindBone(lower);
  End = rig.FindBone(end);
  return Upper && Lower && End;
}

void LimbIK::Solve() {
  // Retried each solve while a handle is empty. Binding replaces all three handles, including
  // those that were already set.
  if ((!Upper || !Lower || !End) && !EndBone.empty()) {
    const RigBones* rig = GetGameObject()->GetComponentInParent<RigBones>(true);
    if (rig) BindBones(*rig, UpperBone, LowerBone, EndBone);
  }
  Transform* u = Upper.Get();
  Transform* l = Lower.Get();
  Transform* e = End.Get();
  if (!u || !l || !e) return;
  Transform* const bones[] = {u, l, e};
  _memory.Begin(bones);
  // Read after Begin, so this is the pose the solve starts from and not last frame's result.
  const Quat endBefore = e->GetRotation();
  TwoBoneGoal goal;
  Quat rotation = IKRotation;
  if (Transform* t = Target.Get()) {
    goal.Position = t->GetPosition();
    rotation = t->GetRotation();
  } else {
    goal.Position = IKPosition;
  }
  goal.PositionWeight = PositionWeight;
  goal.Rotation = &rotation;
  goal.RotationWeight = RotationWeight;
  // Declared outside the branch because the goal holds its address until SolveTwoBone has run.
  Vec3 bend;
  if (Transform* b = BendGoal.Get()) {
    bend = b->GetPosition();
    goal.BendGoal = &bend;
    // The weights multiply: 0.5 and 0.5 leave a pull of 0.25.
    goal.BendGoalWeight = Clamp01(BendGoalWeight) * Clamp01(BendModifierWeight);
  }
  SolveTwoBone(*u, *l, *e, goal);
  // Comes after the solve, so a weight of 1 brings back the old world rotation whatever
  // RotationWeight did.
  if (const float keep = Clamp01(MaintainRotationWeight); keep > 0.f) e->SetRotation(glm::slerp(e->GetRotation(), endBefore, keep));
  _memory.End(bones);
}

void LimbIK::Describe(Fields& f) {
  f.Field("upper", Upper);
  f.Field("lower", Lower);
  f.Field("end", End);
  f.Field("upperBone", UpperBone);
  f.Field("lowerBone", LowerBone);
  f.Field("endBone", EndBone);
  f.Field("target", Target);
  f.Field("bendGoal", BendGoal);
  f.Field("positionWeight", PositionWeight);
  f.Field("rotationWeight", RotationWeight);
  f.Field("bendGoalWeight", BendGoalWeight);
  f.Field("maintainRotationWeight", MaintainRotationWeight);
  f.Field("bendModifierWeight", BendModifierWeight);
}

}  // namespace eng
