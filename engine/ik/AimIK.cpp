/*
 * Aims a chain of bones by sweeping over it again and again, each bone turning about its own joint
 * until the aim ray would meet the target. Solve resolves the handles into _live, keeps the
 * starting local rotations, runs AimPass, blends the result by weight and finally rolls the last
 * bone toward the pole. AimPass works on _live, so it can run only after Solve has filled it. The
 * pose is written only between _memory.Begin and _memory.End.
 */
#include "engine/ik/AimIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

void AimIK::AimPass(Transform& aim, const Vec3& target) {
  // At least one pass runs, even with Iterations at 0 or below.
  for (int it = 0; it < std::max(1, Iterations); ++it) {
    for (size_t i = 0; i < _live.size(); ++i) {
      Transform* b = _live[i];
      if (!b) continue;
      const float bw = i < BoneWeights.size() ? Clamp01(BoneWeights[i]) : 1.f;
      if (bw <= 0.f) continue;
      // The aim is read afresh for each bone, since the turn of the bone before may have moved it.
      const Vec3 aimPos = aim.GetPosition();
      const Vec3 aimDir = SafeNormalize(aim.GetRotation() * Axis);
      const Vec3 pivot = b->GetPosition();
      // Turn the bone so the aim ray, continued to the target's distance, meets it.
      const Vec3 onRay = aimPos + aimDir * glm::length(target - aimPos);
      const Quat turn = FromToRotation(onRay - pivot, target - pivot);
      b->SetRotation(glm::normalize(Slerp(Quat(1, 0, 0, 0), turn, bw) * b->GetRotation()));
    }
    if (Angle(aim.GetRotation() * Axis, target - aim.GetPosition()) < Tolerance) break;
  }
}

void AimIK::Solve() {
  Transform* aim = AimTransform.Get();
  const float weight = Clamp01(Weight), poleWeight = Clamp01(PoleWeight);
  if (!aim || Bones.empty() || (weight <= 0.f && poleWeight <= 0.f)) return;
  const Vec3 target = Target ? Target->GetPosition() : IKPosition;
  const Vec3 pole = PoleTarget ? PoleTarget->GetPosition() : PolePosition;
  // A NaN or infinity in one component makes the whole sum non-finite, so one test per vector is
  // enough to leave the pose alone.
  if (!std::isfinite(target.x + target.y + target.z) || !std::isfinite(pole.x + pole.y + pole.z)) return;
  _live.resize(Bones.size());
  for (size_t i = 0; i < Bones.size(); ++i) _live[i] = Bones[i].Get();
  _memory.Begin(_live);
  _saved.resize(_live.size());
  for (size_t i = 0; i < _live.size(); ++i)
    if (_live[i]) _saved[i] = _live[i]->GetLocalRotation();

  if (weight > 0.f) {
    AimPass(*aim, target);
    // AimPass knows nothing of the overall weight, so a partial one is applied here, from the
    // saved local rotations toward the solved ones. Local rotations are used because a world
    // rotation would already hold the turns of the parents.
    if (weight < 1.f)
      for (size_t i = 0; i < _live.size(); ++i)
        if (_live[i]) _live[i]->SetLocalRotation(Slerp(_saved[i], _live[i]->GetLocalRotation(), weight));
  }

  if (poleWeight > 0.f)
    if (Transform* last = _live.back()) {
      // Roll about the aim direction; the roll shifts the aim a little off a muzzle that
      // sits away from the bone, so the aim is settled again after it.
      const Vec3 aimDir = SafeNormalize(aim->GetRotation() * Axis);
      const Vec3 poleNow = ProjectOnPlane(aim->GetRotation() * PoleAxis, aimDir);
      const Vec3 poleWant = ProjectOnPlane(pole - aim->GetPosition(), aimDir);
      // With either direction nearly parallel to the aim, its projection vanishes and no roll
      // angle is defined.
      if (glm::length(poleNow) > 1e-5f && glm::length(poleWant) > 1e-5f) {
        const float angle = SignedAngle(poleNow, poleWant, aimDir);
        last->SetRotation(glm::normalize(AngleAxis(angle * poleWeight, aimDir) * last->GetRotation()));
        // Only at full weight: another pass would pull a partly weighted aim all the way to the
        // target.
        if (weight >= 1.f) AimPass(*aim, target);
      }
    }
  _memory.End(_live);
}

void AimIK::Describe(Fields& f) {
  f.Field("bones", Bones);
  f.Field("boneWeights", BoneWeights);
  f.Field("aimTransform", AimTransform);
  f.Field("axis", Axis);
  f.Field("poleAxis", PoleAxis);
  f.Field("target", Target);
  f.Field("poleTarget", PoleTarget);
  f.Field("weight", Weight);
  f.Field("poleWeight", PoleWeight);
  f.Field("iterations", Iterations);
  f.Field("tolerance", Tolerance);
}

}  // namespace eng
