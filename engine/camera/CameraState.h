// CameraState: what a virtual camera wants the real camera to be this frame.
#pragma once

#include "engine/math/Math.h"

namespace eng {

struct CameraState {
  Vec3 Position{0.f};
  Quat Rotation{1.f, 0.f, 0.f, 0.f};
  float FieldOfView = 60.f;  // vertical, degrees

  // Eased blend: position and lens linearly, rotation along the short arc.
  static CameraState Blend(const CameraState& a, const CameraState& b, float t);
};

}  // namespace eng
