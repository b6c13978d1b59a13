// Two-bone limb solve on live transforms (upper -> lower -> end, as shoulder, elbow,
// hand). Pure function; the LimbIK and GrounderIK components call it.
#pragma once

#include "engine/math/Math.h"

namespace eng {

class Transform;

struct TwoBoneGoal {
  Vec3 Position{0.f};        // world position wanted for `end`
  float PositionWeight = 1.f;
  const Quat* Rotation = nullptr;  // world rotation wanted for `end`, or none
  float RotationWeight = 0.f;
  const Vec3* BendGoal = nullptr;  // world point the middle joint bends toward, or none
  float BendGoalWeight = 1.f;
};

// Turns upper and lower so that end reaches the goal: a reachable goal exactly, an
// unreachable one with the limb straight and pointing at it. Never writes NaN: zero
// bone lengths, a goal at the upper joint and a bend goal on the limb's line fall back
// to the current bend. Weights blend from the pose found.
void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, const TwoBoneGoal& goal);

}  // namespace eng
