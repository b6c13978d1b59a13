// RagdollLayout: which bones of a rig get a physical body, how each body is jointed to
// its parent body, and which smaller bones ride on a body without one of their own.
// Plain data, authored on the Ragdoll component (empty means the humanoid layout).
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class Fields;

enum class RagdollJointKind : int { ConeTwist = 0, Hinge = 1 };

struct RagdollBoneDef {
  std::string Bone;
  std::string Parent;      // bone of the body this one hangs from; empty for the root body
  std::string AnchorBone;  // the joint sits at this bone's origin; empty: at Bone's own
  std::vector<std::string> Attached;  // bones whose shapes are extra colliders of this body
  RagdollJointKind Joint = RagdollJointKind::ConeTwist;
  Vec3 Axis{0.f, -1.f, 0.f};  // bone-local: twist axis (cone-twist) or hinge axis
  Vec3 SwingAxis{1.f, 0.f, 0.f};
  float LowTwist = -20.f, HighTwist = 20.f;  // degrees, cone-twist
  float Swing1 = 30.f, Swing2 = 30.f;        // degrees, cone-twist: about SwingAxis, and across
  float MinAngle = 0.f, MaxAngle = 120.f;    // degrees, hinge
  float MassShare = 0.1f;                    // of the ragdoll's total mass, normalised over the layout

  void Describe(Fields& f);
};

// Eleven bodies for the humanoid rig (content/anim/rigs/humanoid.json): pelvis (with
// spine_01), spine_02, head (with neck), both upper arms, lower arms (with hands), thighs
// and calves (with feet). Parents come before children.
std::vector<RagdollBoneDef> HumanoidRagdollLayout();

}  // namespace eng
