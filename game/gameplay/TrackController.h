// TrackController: shapes one followed flight from its record, once per frame with the
// share of the flight already covered: the bullet's spin and speed (longer shots fly
// faster), and the tracking camera's yaw, distance, screen framing and damping.
#pragma once

#include "engine/math/Math.h"

namespace eng {
class AnimationCurve;
class VirtualCamera;
}  // namespace eng

namespace game {

class Bullet;
struct TrackingConfig;

class TrackController {
 public:
  // lerp(min, max, curve(t)), unclamped: curves may overshoot their bounds on purpose.
  static float CurveValue(const eng::AnimationCurve& curve, float min, float max, float t);

  void Init(eng::VirtualCamera* camera, Bullet* bullet, const TrackingConfig* cfg, eng::VirtualCamera* transposer,
            const eng::Vec3& maxDist);
  // t: the share of the flight covered, 0..1; unscaledDt spins the bullet.
  void Control(float t, float unscaledDt);
  // Control with the frame's real delta time.
  void Control(float t);

 private:
  const TrackingConfig* _cfg = nullptr;
  eng::VirtualCamera* _transposer = nullptr;
  Bullet* _bullet = nullptr;
  eng::VirtualCamera* _camera = nullptr;
  eng::Vec3 _maxDist{0.f};
};

}  // namespace game
