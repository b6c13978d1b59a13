/*
 * Bends a two-bone chain by placing its middle joint with triangle geometry, then turning the two
 * bones in world space to match. SolveTwoBone first swings upper so that lower lands on the
 * computed knee, then swings lower so that end lands on the goal. Perpendicular picks the side to
 * which the chain bends. Partial weights are applied afterwards, by blending from the local
 * rotations saved at the start.
 */
#include "engine/ik/TwoBoneSolve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {
namespace {

constexpr float kTiny = 1e-5f;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void RotateWorld(Transform& t, const Quat& delta) { t.SetRotation(glm::normalize(delta * t.GetRotation())); }

// A unit vector at right angles to dir, preferring the part of `hint` that is.
Vec3 Perpendicular(const Vec3& dir, const Vec3& hint, const Vec3& fallback) {
  // The first candidate with a usable part across dir wins. The length test scales with the
  // candidate, so a long hint nearly parallel to dir is rejected too. The three world axes cannot
  // all be parallel to dir, so one of them serves when both hints fail.
  for (const Vec3& h : {hint, fallback, axis::Forward, axis::Up, axis::Right}) {
    const Vec3 p = h - dir * glm::dot(h, dir);
    const float len = glm::length(p);
    if (len > 1e-4f * std::max(1.f, glm::length(h))) return p / len;
  }
  return axis::Forward;
}

}  // namespace

void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, const TwoBoneGoal& goal) {
  const float w = Clamp01(goal.PositionWeight);
  // Returning here also skips the rotation goal.
  if (!Finite(goal.Position)) return;
  const Quat upperLocal = upper.GetLocalRotation(), lowerLocal = lower.GetLocalRotation();
  if (w > 0.f) {
    const Vec3 a = upper.GetPosition(), b = lower.GetPosition(), c = end.GetPosition();
    const float l1 = glm::length(b - a), l2 = glm::length(c - b);
    const Vec3 t = goal.Position;
    if (l1 < kTiny || l2 < kTiny) {
      // One bone has no length: the other alone points the chain at the goal.
      if (l1 >= kTiny) RotateWorld(upper, FromToRotation(c - a, t - a));
      else if (l2 >= kTiny) RotateWorld(lower, FromToRotation(c - b, t - b));
    } else {
      Vec3 toGoal = t - a;
      float d = glm::length(toGoal);
      Vec3 dir;
      if (d > kTiny) dir = toGoal / d;
      else dir = glm::length(c - a) > kTiny ? glm::normalize(c - a) : glm::normalize(b - a);
      // Reach stays strictly inside what the bones allow, so the triangle never folds flat.
      const float minReach = std::max(std::fabs(l1 - l2), 1e-3f * (l1 + l2));
      const float maxReach = (l1 + l2) * (1.f - 1e-5f);
      d = std::clamp(d, minReach, maxReach);
      const Vec3 currentBend = b - a;
      Vec3 hint = currentBend;
      if (goal.BendGoal && Finite(*goal.BendGoal)) {
        const Vec3 toward = Perpendicular(dir, *goal.BendGoal - a, currentBend);
        const Vec3 now = Perpendicular(dir, currentBend, *goal.BendGoal - a);
        // If the two directions are opposite, weight 0.5 mixes them to zero; Perpendicular then
        // rejects the hint and tries c - b.
        hint = glm::mix(now, toward, Clamp01(goal.BendGoalWeight));
      }
      const Vec3 side = Perpendicular(dir, hint, c - b);
      // Law of cosines: x is how far along dir the knee lies, h how far to the side. Bones of 3
      // and 4 with d = 5 give x = (9 - 16 + 25) / 10 = 1.8 and h = sqrt(9 - 3.24) = 2.4. The max
      // guards the root against rounding below zero.
      const float x = (l1 * l1 - l2 * l2 + d * d) / (2.f * d);
      const float h = std::sqrt(std::max(0.f, l1 * l1 - x * x));
      const Vec3 knee = a + dir * x + side * h;
      RotateWorld(upper, FromToRotation(b - a, knee - a));
      // Turning upper has carried lower and end along, so their positions must be read again.
      const Vec3 b2 = lower.GetPosition(), c2 = end.GetPosition();
      RotateWorld(lower, FromToRotation(c2 - b2, (a + dir * d) - b2));
    }
    if (w < 1.f) {
      upper.SetLocalRotation(Slerp(upperLocal, upper.GetLocalRotation(), w));
      lower.SetLocalRotation(Slerp(lowerLocal, lower.GetLocalRotation(), w));
    }
  }
  // This comes last because end's world rotation changes whenever the bones above it turn.
  if (goal.Rotation && goal.RotationWeight > 0.f) end.SetRotation(Slerp(end.GetRotation(), *goal.Rotation, goal.RotationWeight));
}

}  // namespace eng
