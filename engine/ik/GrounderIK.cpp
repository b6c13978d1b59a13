/*
 * Fits the legs to the ground in two loops over Legs. The first turns the ground height under each
 * foot into an offset from the root's height and finds the lowest; the pelvis is then moved, and
 * the second loop bends each leg to bring its foot to its own offset. The pelvis has to move
 * between them, since it carries the legs. Solve runs the full-body solver last, so the hands are
 * solved after the pelvis has settled.
 */
#include "engine/ik/GrounderIK.h"

#include <algorithm>

#include "engine/anim/RigBones.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/TwoBoneSolve.h"

namespace eng {

void GrounderLeg::Describe(Fields& f) {
  f.Field("thigh", Thigh);
  f.Field("calf", Calf);
  f.Field("foot", Foot);
}

// Legs are rebuilt from nothing, so a second call does not double them. On a missing leg bone it
// returns false with only the complete legs before it in the list.
bool GrounderIK::BindHumanoid(const RigBones& rig, Transform* root) {
  Root = root;
  Pelvis = rig.FindBone("pelvis");
  Legs.clear();
  for (const char* side : {"l", "r"}) {
    GrounderLeg leg;
    leg.Thigh = rig.FindBone(std::string("thigh_") + side);
    leg.Calf = rig.FindBone(std::string("calf_") + side);
    leg.Foot = rig.FindBone(std::string("foot_") + side);
    if (!leg.Thigh || !leg.Calf || !leg.Foot) return false;
    Legs.push_back(leg);
  }
  return Root && Pelvis;
}

void GrounderIK::Solve() {
  SolveLegs();
  if (FullBodyBipedIK* body = FullBody.Get()) body->Solve();
}

void GrounderIK::SolveLegs() {
  Transform* root = Root.Get();
  Transform* pelvis = Pelvis.Get();
  const float weight = Clamp01(Weight);
  if (!root || !pelvis || !GroundHeight || weight <= 0.f) return;
  _touched.assign(1, pelvis);
  for (const GrounderLeg& leg : Legs) {
    _touched.push_back(leg.Thigh.Get());
    _touched.push_back(leg.Calf.Get());
    _touched.push_back(leg.Foot.Get());
  }
  _memory.Begin(_touched);
  const float rootY = root->GetPosition().y;
  _offsets.assign(Legs.size(), 0.f);
  // Starting from 0 means the pelvis is lowered but not raised: a foot on higher ground just bends
  // its leg.
  float lowest = 0.f;
  for (size_t i = 0; i < Legs.size(); ++i) {
    Transform* foot = Legs[i].Foot.Get();
    if (!foot) continue;
    float ground = rootY;
    // The callback may have written to ground before returning false, so the root's height is put
    // back.
    if (!GroundHeight(foot->GetPosition(), ground)) ground = rootY;
    // With the root at 1.0, MaxStep 0.5 and full weight, ground at 0.7 gives -0.3, and ground at
    // 2.0 is held to 0.5.
    _offsets[i] = std::clamp(ground - rootY, -MaxStep, MaxStep) * weight;
    lowest = std::min(lowest, _offsets[i]);
  }
  const float dt = Time::DeltaTime();
  // At a PelvisSpeed of 0.5 and a step of 0.02 s the pelvis moves at most 0.01 m this frame.
  _pelvisOffset = PelvisSpeed > 0.f ? MoveTowards(_pelvisOffset, lowest, PelvisSpeed * dt) : lowest;

  pelvis->SetPosition(pelvis->GetPosition() + axis::Up * _pelvisOffset);

  for (size_t i = 0; i < Legs.size(); ++i) {
    Transform* thigh = Legs[i].Thigh.Get();
    Transform* calf = Legs[i].Calf.Get();
    Transform* foot = Legs[i].Foot.Get();
    if (!thigh || !calf || !foot) continue;
    // The foot's animated spot, before the pelvis moved, raised or lowered to its ground.
    const Vec3 animated = foot->GetPosition() - axis::Up * _pelvisOffset;
    // Taken before the leg is solved, because turning the thigh and calf turns the foot along with
    // them; it is put back afterwards.
    const Quat footRotation = foot->GetRotation();
    TwoBoneGoal goal;
    // With the pelvis at -0.3 and this foot's offset at -0.1, the goal lies 0.2 above where the
    // pelvis carried the foot.
    goal.Position = animated + axis::Up * _offsets[i];
    SolveTwoBone(*thigh, *calf, *foot, goal);
    foot->SetRotation(footRotation);
  }
  _memory.End(_touched);
}

void GrounderIK::Describe(Fields& f) {
  f.Field("root", Root);
  f.Field("pelvis", Pelvis);
  f.Field("legs", Legs);
  f.Field("weight", Weight);
  f.Field("maxStep", MaxStep);
  f.Field("pelvisSpeed", PelvisSpeed);
  f.Field("fullBody", FullBody);
}

}  // namespace eng
