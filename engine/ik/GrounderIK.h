// GrounderIK: puts the feet on uneven ground. Each foot keeps the height above the
// character's root that the animation gives it, measured from the ground under it
// (asked of GroundHeight); the pelvis sinks as far as the lowest foot needs, and each
// leg bends by two-bone IK to reach its foot's spot. Foot rotations stay as animated.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ik/IkPoseMemory.h"
#include "engine/ik/IkSolver.h"
#include "engine/math/Math.h"

namespace eng {

class FullBodyBipedIK;
class RigBones;
class Transform;

struct GrounderLeg {
  Handle<Transform> Thigh, Calf, Foot;
  void Describe(Fields& f);
};

class GrounderIK final : public IkSolver {
 public:
  // World height of the ground under a point (true), or no ground there (false).
  using GroundFn = std::function<bool(const Vec3& point, float& groundHeight)>;

  Handle<Transform> Root;    // the character's ground reference (its feet stand at its height)
  Handle<Transform> Pelvis;
  std::vector<GrounderLeg> Legs;
  float Weight = 1.f;        // 0..1
  float MaxStep = 0.5f;      // metres up or down the feet follow the ground at most
  float PelvisSpeed = 0.f;   // metres per second of scaled time the pelvis moves; 0: at once
  GroundFn GroundHeight;
  // A full-body solver this grounder drives: solved right after the legs, whatever the
  // grounder's own weight. Its owner switches it off as a self-updating component.
  Handle<FullBodyBipedIK> FullBody;

  // Legs "thigh_l/calf_l/foot_l" and "thigh_r/calf_r/foot_r" and the pelvis from a rig.
  bool BindHumanoid(const RigBones& rig, Transform* root);
  // How far the pelvis is lowered now (metres, <= 0).
  float PelvisOffset() const { return _pelvisOffset; }

  void Solve() override;
  void SolveLegs();
  void Describe(Fields& f) override;

 private:
  float _pelvisOffset = 0.f;
  std::vector<float> _offsets;
  std::vector<Transform*> _touched;  // pelvis, then thigh, calf and foot of each leg
  IkPoseMemory _memory;
};

}  // namespace eng
