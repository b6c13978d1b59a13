/*
 * Supplies the default humanoid ragdoll and exposes a body's settings to the field reader. Cone
 * and Hinge fill in the limits their joint kind uses and leave the others at the struct's
 * defaults; HumanoidRagdollLayout collects the results in one list. Bodies refer to their parents
 * by bone name, and a parent is pushed before the bodies that hang from it.
 */
#include "engine/ik/RagdollLayout.h"

#include "engine/core/Fields.h"

namespace eng {

void RagdollBoneDef::Describe(Fields& f) {
  f.Field("bone", Bone);
  f.Field("parent", Parent);
  f.Field("anchorBone", AnchorBone);
  f.Field("attached", Attached);
  f.Field("joint", Joint);
  f.Field("axis", Axis);
  f.Field("swingAxis", SwingAxis);
  f.Field("lowTwist", LowTwist);
  f.Field("highTwist", HighTwist);
  f.Field("swing1", Swing1);
  f.Field("swing2", Swing2);
  f.Field("minAngle", MinAngle);
  f.Field("maxAngle", MaxAngle);
  f.Field("massShare", MassShare);
}

namespace {

// The twist is half the range: 25 becomes LowTwist -25 and HighTwist 25. Joint is left alone
// because ConeTwist is its default.
RagdollBoneDef Cone(std::string bone, std::string parent, Vec3 axis, float twist, float swing1, float swing2, float mass) {
  RagdollBoneDef d;
  d.Bone = std::move(bone);
  d.Parent = std::move(parent);
  d.Axis = axis;
  d.SwingAxis = {1.f, 0.f, 0.f};
  d.LowTwist = -twist;
  d.HighTwist = twist;
  d.Swing1 = swing1;
  d.Swing2 = swing2;
  d.MassShare = mass;
  return d;
}

RagdollBoneDef Hinge(std::string bone, std::string parent, Vec3 axis, float minAngle, float maxAngle, float mass) {
  RagdollBoneDef d;
  d.Bone = std::move(bone);
  d.Parent = std::move(parent);
  d.Joint = RagdollJointKind::Hinge;
  d.Axis = axis;
  d.MinAngle = minAngle;
  d.MaxAngle = maxAngle;
  d.MassShare = mass;
  return d;
}

}  // namespace

std::vector<RagdollBoneDef> HumanoidRagdollLayout() {
  // Limbs hang along the bones' local -Y. Hinge angles count the left-handed way about
  // their axis, so an elbow folding the forearm forward opens about +X and a knee folding
  // the calf backward about -X.
  std::vector<RagdollBoneDef> l;
  // Parent stays empty, which marks the root body.
  RagdollBoneDef pelvis;
  pelvis.Bone = "pelvis";
  pelvis.Attached = {"spine_01"};
  pelvis.MassShare = 0.17f;
  l.push_back(pelvis);
  l.push_back(Cone("spine_02", "pelvis", {0, 1, 0}, 25.f, 30.f, 20.f, 0.22f));
  RagdollBoneDef head = Cone("head", "spine_02", {0, 1, 0}, 50.f, 35.f, 25.f, 0.08f);
  // The neck gets no body of its own, so the head's joint moves down to the neck's origin.
  head.AnchorBone = "neck";
  head.Attached = {"neck"};
  l.push_back(head);
  for (const char* side : {"_l", "_r"}) {
    const std::string s = side;
    l.push_back(Cone("upperarm" + s, "spine_02", {0, -1, 0}, 45.f, 80.f, 70.f, 0.03f));
    RagdollBoneDef fore = Hinge("lowerarm" + s, "upperarm" + s, {1, 0, 0}, -5.f, 140.f, 0.025f);
    fore.Attached = {"hand" + s};
    l.push_back(fore);
  }
  for (const char* side : {"_l", "_r"}) {
    const std::string s = side;
    l.push_back(Cone("thigh" + s, "pelvis", {0, -1, 0}, 30.f, 70.f, 35.f, 0.11f));
    RagdollBoneDef calf = Hinge("calf" + s, "thigh" + s, {-1, 0, 0}, -5.f, 140.f, 0.06f);
    calf.Attached = {"foot" + s};
    l.push_back(calf);
  }
  // The shares come to 0.47 for trunk and head, 0.11 for the arms and 0.34 for the legs: 0.92 in
  // all, so they count as ratios, not as fractions of one.
  return l;
}

}  // namespace eng
