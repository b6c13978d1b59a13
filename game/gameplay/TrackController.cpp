/*
 * Maps one flight share to bullet and camera values through the record's curves. Init stores plain
 * pointers that are not owned, so they must stay valid for as long as Control is called; a null
 * one merely skips its part.
 */
#include "game/gameplay/TrackController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "game/config/TrackingConfig.h"
#include "game/gameplay/Bullet.h"

namespace game {

float TrackController::CurveValue(const eng::AnimationCurve& curve, float min, float max, float t) {
  return (max - min) * curve.Evaluate(t) + min;
}

void TrackController::Init(eng::VirtualCamera* camera, Bullet* bullet, const TrackingConfig* cfg, eng::VirtualCamera* transposer,
                           const eng::Vec3& maxDist) {
  _camera = camera;
  _bullet = bullet;
  _cfg = cfg;
  _transposer = transposer;
  _maxDist = maxDist;
}

void TrackController::Control(float t) { Control(t, eng::Time::UnscaledDeltaTime()); }

void TrackController::Control(float t, float unscaledDt) {
  if (!_cfg) return;
  const TrackingConfig& c = *_cfg;
  if (_bullet) {
    eng::Transform* b = _bullet->GetTransform();
    const float roll = c.BulletRotCurve.Evaluate(t) * c.MaxBulletRotDelta * unscaledDt;
    // Multiplying on the right rolls the bullet about its own forward axis, so its heading is
    // kept. This adds up frame by frame, while the other values are set outright from t.
    b->SetRotation(b->GetRotation() * eng::AngleAxis(roll, eng::axis::Forward));
    // Both speed bounds scale with shot length: with a multiplier of 0.01, a 200-unit shot doubles
    // them and a 50-unit shot halves them.
    const float m = glm::length(_maxDist) * c.BulletSpeedDistanceMpl;
    _bullet->Speed = CurveValue(c.BulletSpeedCurve, c.MinBulletSpeed * m, c.MaxBulletSpeed * m, t);
  }
  if (_camera) {
    eng::Transform* cam = _camera->GetTransform();
    eng::Vec3 euler = cam->GetLocalEulerAngles();
    // Only yaw is replaced; the pitch and roll read above are written back unchanged.
    euler.y = CurveValue(c.RotYCurve, c.MinRotY, c.MaxRotY, t);
    cam->SetLocalEulerAngles(euler);
  }
  if (_transposer) {
    _transposer->CameraDistance = CurveValue(c.CamDistCurve, c.MinCamDist, c.MaxCamDist, t);
    _transposer->ScreenX = CurveValue(c.ScreenXCurve, c.MinScreenX, c.MaxScreenX, t);
    _transposer->ScreenY = CurveValue(c.ScreenYCurve, c.MinScreenY, c.MaxScreenY, t);
    const float damping = CurveValue(c.DampingCurve, c.MinDamping, c.MaxDamping, t);
    _transposer->Damping = eng::Vec3(damping);
  }
}

}  // namespace game
