/*
 * Poses both arms in two steps: LeanChest turns the chest for targets out of reach, then Solve
 * hands each arm that has a target to SolveTwoBone. The order matters, because the arms are solved
 * from the shoulder positions the lean leaves behind. Weight scales both steps. Solve brackets
 * them with _memory.Begin and _memory.End on the same list of bones, also when Weight is 0 and
 * nothing is posed.
 */
#include "engine/ik/FullBodyBipedIK.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/RigBones.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/ik/TwoBoneSolve.h"

namespace eng {

void FbbEffector::Describe(Fields& f) {
  f.Field("target", Target);
  f.Field("positionWeight", PositionWeight);
  f.Field("rotationWeight", RotationWeight);
}

void FbbBendConstraint::Describe(Fields& f) {
  f.Field("bendGoal", BendGoal);
  f.Field("weight", Weight);
}

void FbbArm::Describe(Fields& f) {
  f.Field("upper", Upper);
  f.Field("lower", Lower);
  f.Field("hand", Hand);
  f.Field("effector", Effector);
  f.Field("bend", Bend);
}

// Returns false at the first arm with a bone missing, leaving the handles found so far in place. A
// missing chest gives false too, though both arms are bound by then and Solve can work without it.
bool FullBodyBipedIK::BindHumanoid(const RigBones& rig) {
  Chest = rig.FindBone("spine_02");
  for (auto [arm, side] : {std::pair{&LeftArm, "l"}, std::pair{&RightArm, "r"}}) {
    arm->Upper = rig.FindBone(std::string("upperarm_") + side);
    arm->Lower = rig.FindBone(std::string("lowerarm_") + side);
    arm->Hand = rig.FindBone(std::string("hand_") + side);
    if (!arm->Upper || !arm->Lower || !arm->Hand) return false;
  }
  return static_cast<bool>(Chest);
}

void FullBodyBipedIK::LeanChest() {
  Transform* chest = Chest.Get();
  const float pull = Clamp01(BodyPull) * Clamp01(Weight);
  if (!chest || pull <= 0.f) return;
  // How far the shoulders would have to move for each weighted hand target to come in reach.
  Vec3 shift(0.f);
  int arms = 0;
  for (const FbbArm* arm : {&LeftArm, &RightArm}) {
    const Transform* u = arm->Upper.Get();
    const Transform* l = arm->Lower.Get();
    const Transform* h = arm->Hand.Get();
    const Transform* t = arm->Effector.Target.Get();
    const float w = Clamp01(arm->Effector.PositionWeight);
    if (!u || !l || !h || !t || w <= 0.f) continue;
    // Reach is the length of the arm held straight, measured from the current pose, so scaled
    // skeletons need no setup.
    const float reach = glm::length(l->GetPosition() - u->GetPosition()) + glm::length(h->GetPosition() - l->GetPosition());
    const Vec3 toTarget = t->GetPosition() - u->GetPosition();
    const float distance = glm::length(toTarget);
    // An arm within reach still counts, so it halves the lean the other arm asks for.
    ++arms;
    // With a reach of 0.6 and a target 0.8 away at weight 1, the shoulder would have to move 0.2
    // along the line to the target.
    if (distance > reach && distance > 1e-6f) shift += toTarget * ((distance - reach) / distance) * w;
  }
  if (arms == 0 || glm::dot(shift, shift) < 1e-10f) return;
  // That 0.2 becomes 0.1 with a pull of 0.5 and one weighted arm, or 0.05 when the second arm is
  // weighted but within reach.
  shift *= pull / static_cast<float>(arms);
  // Turn the chest about its own joint so the point between the shoulders moves by shift.
  Vec3 mid(0.f);
  for (const FbbArm* arm : {&LeftArm, &RightArm})
    if (const Transform* u = arm->Upper.Get()) mid += u->GetPosition() * 0.5f;
  const Vec3 from = mid - chest->GetPosition();
  const Vec3 to = from + shift;
  // A rotation cannot be found from a vector of almost no length, so the chest stays as it is.
  if (glm::dot(from, from) < 1e-8f || glm::dot(to, to) < 1e-8f) return;
  // A turn keeps the point's distance from the chest joint, so it ends in the direction of the
  // shifted point, not exactly on it.
  chest->SetRotation(FromToRotation(from, to) * chest->GetRotation());
}

void FullBodyBipedIK::Solve() {
  Transform* touched[7] = {Chest.Get(),          LeftArm.Upper.Get(),  LeftArm.Lower.Get(), LeftArm.Hand.Get(),
                           RightArm.Upper.Get(), RightArm.Lower.Get(), RightArm.Hand.Get()};
  // Starts at 1 because slot 0 is the chest, which is optional.
  for (int i = 1; i < 7; ++i)
    if (!touched[i]) return;  // an arm without its bones: nothing to solve
  // Without a chest the span begins at the left upper arm, so the pose memory is given no null
  // entry.
  std::span<Transform* const> bones(touched[0] ? touched : touched + 1, touched[0] ? 7 : 6);
  _memory.Begin(bones);
  const float master = Clamp01(Weight);
  if (master > 0.f) {
    LeanChest();
    for (const FbbArm* arm : {&LeftArm, &RightArm}) {
      const Transform* target = arm->Effector.Target.Get();
      if (!target) continue;
      TwoBoneGoal goal;
      goal.Position = target->GetPosition();
      goal.PositionWeight = Clamp01(arm->Effector.PositionWeight) * master;
      const Quat rotation = target->GetRotation();
      // The goal holds pointers to rotation and bend, so both are declared in the loop body, where
      // they outlive the SolveTwoBone call.
      goal.Rotation = &rotation;
      goal.RotationWeight = Clamp01(arm->Effector.RotationWeight) * master;
      Vec3 bend;
      if (const Transform* b = arm->Bend.BendGoal.Get()) {
        bend = b->GetPosition();
        goal.BendGoal = &bend;
        goal.BendGoalWeight = Clamp01(arm->Bend.Weight);
      }
      // A bend goal alone does not move the elbow: the hand needs some position or rotation weight
      // as well.
      if (goal.PositionWeight <= 0.f && goal.RotationWeight <= 0.f) continue;
      SolveTwoBone(*arm->Upper.Get(), *arm->Lower.Get(), *arm->Hand.Get(), goal);
    }
  }
  _memory.End(bones);
}

void FullBodyBipedIK::Describe(Fields& f) {
  f.Field("chest", Chest);
  f.Field("leftArm", LeftArm);
  f.Field("rightArm", RightArm);
  f.Field("weight", Weight);
  f.Field("bodyPull", BodyPull);
}

}  // namespace eng
