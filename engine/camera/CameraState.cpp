#include "engine/camera/CameraState.h"

#include <cmath>

namespace eng {

CameraState CameraState::Blend(const CameraState& a, const CameraState& b, float t) {
  t = Clamp01(t);
  // Ease in and out, so a cut between cameras starts and lands softly.
  const float e = 0.5f - 0.5f * std::cos(t * kPi);
  return {a.Position + (b.Position - a.Position) * e, Slerp(a.Rotation, b.Rotation, e),
          a.FieldOfView + (b.FieldOfView - a.FieldOfView) * e};
}

}  // namespace eng
