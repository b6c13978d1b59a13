/*
 * Turns each spine bone, then the head, by part of the rotation that would bring the head's facing
 * onto the target, then blends the result back toward the starting pose by the clamped weight.
 */
#include "engine/ik/LookAtIK.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

void LookAtIK::Solve() {
  Transform* head = Head.Get();
  if (!head || Weight <= 0.f) return;
  const Vec3 target = Target ? Target->GetPosition() : IKPosition;
  // One NaN or infinite component makes the sum non-finite, so a single test covers all three.
  if (!std::isfinite(target.x + target.y + target.z)) return;
  _live.clear();
  for (const auto& h : Spine) _live.push_back(h.Get());
  _live.push_back(head);
  _memory.Begin(_live);
  const Vec3 toTarget0 = target - head->GetPosition();
  if (glm::length(toTarget0) < 1e-5f) return _memory.End(_live);
  // Runs from 0 straight ahead to 1 straight behind. At 90 degrees with ClampWeight 0.5, the
  // weight is scaled by 1 - 0.5 * 0.5 = 0.75.
  const float behind = Angle(head->GetRotation() * HeadAxis, toTarget0) / 180.f;
  const float weight = Clamp01(Weight) * (1.f - Clamp01(ClampWeight) * behind);
  if (weight <= 0.f) return _memory.End(_live);

  _saved.resize(Spine.size() + 1);
  for (size_t i = 0; i < Spine.size(); ++i)
    if (Transform* b = Spine[i].Get()) _saved[i] = b->GetLocalRotation();
  _saved.back() = head->GetLocalRotation();

  auto turnToward = [&](Transform& bone, float share) {
    // Measured afresh for each bone, since turning a parent has already moved and turned the head.
    const Vec3 facing = head->GetRotation() * HeadAxis;
    const Quat turn = FromToRotation(facing, target - head->GetPosition());
    bone.SetRotation(glm::normalize(Slerp(Quat(1, 0, 0, 0), turn, share) * bone.GetRotation()));
  };
  const float body = Clamp01(BodyWeight);
  size_t count = 0;
  for (const auto& h : Spine) count += h ? 1 : 0;
  if (body > 0.f && count > 0) {
    // Bone k of n takes its part of what is left, so together they turn `body` of the way.
    size_t k = 0;
    for (const auto& h : Spine)
      if (Transform* b = h.Get()) {
        // With body 0.5 and two bones, the first turns 0.25 of the way; the second takes 0.25 /
        // 0.75, a third of what is left, and half the turn remains.
        const float remaining = 1.f - body * static_cast<float>(k) / static_cast<float>(count);
        turnToward(*b, (body / static_cast<float>(count)) / std::max(remaining, 1e-3f));
        ++k;
      }
  }
  if (HeadWeight > 0.f) turnToward(*head, Clamp01(HeadWeight));

  // Blends local rotations, so a bone's fade does not count its parent's fade twice.
  if (weight < 1.f) {
    for (size_t i = 0; i < Spine.size(); ++i)
      if (Transform* b = Spine[i].Get()) b->SetLocalRotation(Slerp(_saved[i], b->GetLocalRotation(), weight));
    head->SetLocalRotation(Slerp(_saved.back(), head->GetLocalRotation(), weight));
  }
  _memory.End(_live);
}

void LookAtIK::Describe(Fields& f) {
  f.Field("spine", Spine);
  f.Field("head", Head);
  f.Field("headAxis", HeadAxis);
  f.Field("target", Target);
  f.Field("weight", Weight);
  f.Field("bodyWeight", BodyWeight);
  f.Field("headWeight", HeadWeight);
  f.Field("clampWeight", ClampWeight);
}

}  // namespace eng
