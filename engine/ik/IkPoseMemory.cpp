/*
 * Poses are compared exactly, with no tolerance: one bone that differs at all makes the whole
 * chain count as animated, and nothing is rolled back.
 */
#include "engine/ik/IkPoseMemory.h"

#include "engine/core/Transform.h"

namespace eng {

void IkPoseMemory::Begin(std::span<Transform* const> bones) {
  if (_valid && _written.size() == bones.size()) {
    bool untouched = true;
    for (size_t i = 0; i < bones.size() && untouched; ++i)
      untouched = !bones[i] || (bones[i]->GetLocalPosition() == _written[i].Position && bones[i]->GetLocalRotation() == _written[i].Rotation);
    if (untouched)
      for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]) bones[i]->SetLocalPose(_before[i].Position, _before[i].Rotation);
  }
  // Recorded after any rollback, so a chain nobody animates starts each solve from the same pose.
  // Null bones keep their slot.
  _before.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i]) _before[i] = {bones[i]->GetLocalPosition(), bones[i]->GetLocalRotation()};
}

void IkPoseMemory::End(std::span<Transform* const> bones) {
  _written.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i]) _written[i] = {bones[i]->GetLocalPosition(), bones[i]->GetLocalRotation()};
  _valid = true;
}

}  // namespace eng
