// TrackingConfig: how the bullet camera shapes one kind of final shot. Each curve runs over
// the share of the flight already covered (0 at the muzzle, 1 at the impact) and picks a
// value between its two bounds. Scene files name one record file per kind.
#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "game/config/ETrackingType.h"
#include "game/config/RecordCheck.h"

namespace game {

struct TrackingConfig {
  ETrackingType Type = ETrackingType::None;
  eng::AnimationCurve BulletSpeedCurve;
  float MinBulletSpeed = 0.f;  // metres per second, times the distance factor
  float MaxBulletSpeed = 0.f;
  eng::AnimationCurve BulletRotCurve;
  float MaxBulletRotDelta = 0.f;  // degrees per second of spin
  eng::AnimationCurve RotYCurve;
  float MinRotY = 0.f;  // degrees
  float MaxRotY = 0.f;
  eng::AnimationCurve CamDistCurve;
  float MinCamDist = 0.f;
  float MaxCamDist = 0.f;
  eng::AnimationCurve ScreenXCurve;
  float MinScreenX = 0.5f;  // fractions of the screen
  float MaxScreenX = 0.5f;
  eng::AnimationCurve ScreenYCurve;
  float MinScreenY = 0.5f;
  float MaxScreenY = 0.5f;
  eng::AnimationCurve DampingCurve;
  float MinDamping = 0.f;
  float MaxDamping = 0.f;
  float NoiseAmplMin = 0.f;
  float NoiseAmplMax = 0.f;
  float NoiseFreqMin = 0.f;
  float NoiseFreqMax = 0.f;
  float SlowMoDuration = 0.f;       // real seconds the impact slow motion is held
  float SlowMoBeginDuration = 0.f;  // real seconds of its ease-in
  float SlowMoEndDuration = 0.f;    // carried, read by nothing: the slow motion ends at once
  float CameraDuration = 0.f;       // the helicopter end camera's orbit
  float CameraAngleFrom = 0.f;
  float CameraAngleTo = 0.f;
  float CameraActivateTime = 1.f;    // flight share at which the end camera takes over
  float StopCameraFollowTime = 1.f;  // flight share at which the camera stops following
  float BulletSpeedDistanceMpl = 0.f;  // speed factor per metre of flight
  float EndOfTrackingDelay = 0.f;      // game seconds after the slow motion
  float DelayCameraFollow = 0.f;       // real seconds before the camera follows the bullet
  // A blur over the flight; carried, nothing drives it.
  float MinBlurSize = 0.f;
  float MaxBlurSize = 0.f;
  eng::AnimationCurve BlurCurve;
  std::string BlurMaterial;

  void Describe(eng::Fields& f) {
    f.Field("Type", Type);
    f.Field("BulletSpeedCurve", BulletSpeedCurve);
    f.Field("MinBulletSpeed", MinBulletSpeed);
    f.Field("MaxBulletSpeed", MaxBulletSpeed);
    f.Field("BulletRotCurve", BulletRotCurve);
    f.Field("MaxBulletRotDelta", MaxBulletRotDelta);
    f.Field("RotYCurve", RotYCurve);
    f.Field("MinRotY", MinRotY);
    f.Field("MaxRotY", MaxRotY);
    f.Field("CamDistCurve", CamDistCurve);
    f.Field("MinCamDist", MinCamDist);
    f.Field("MaxCamDist", MaxCamDist);
    f.Field("ScreenXCurve", ScreenXCurve);
    f.Field("MinScreenX", MinScreenX);
    f.Field("MaxScreenX", MaxScreenX);
    f.Field("ScreenYCurve", ScreenYCurve);
    f.Field("MinScreenY", MinScreenY);
    f.Field("MaxScreenY", MaxScreenY);
    f.Field("DampingCurve", DampingCurve);
    f.Field("MinDamping", MinDamping);
    f.Field("MaxDamping", MaxDamping);
    f.Field("NoiseAmplMin", NoiseAmplMin);
    f.Field("NoiseAmplMax", NoiseAmplMax);
    f.Field("NoiseFreqMin", NoiseFreqMin);
    f.Field("NoiseFreqMax", NoiseFreqMax);
    f.Field("SlowMoDuration", SlowMoDuration);
    f.Field("SlowMoBeginDuration", SlowMoBeginDuration);
    f.Field("SlowMoEndDuration", SlowMoEndDuration);
    f.Field("CameraDuration", CameraDuration);
    f.Field("CameraAngleFrom", CameraAngleFrom);
    f.Field("CameraAngleTo", CameraAngleTo);
    f.Field("CameraActivateTime", CameraActivateTime);
    f.Field("StopCameraFollowTime", StopCameraFollowTime);
    f.Field("BulletSpeedDistanceMpl", BulletSpeedDistanceMpl);
    f.Field("EndOfTrackingDelay", EndOfTrackingDelay);
    f.Field("DelayCameraFollow", DelayCameraFollow);
    f.Field("MinBlurSize", MinBlurSize);
    f.Field("MaxBlurSize", MaxBlurSize);
    f.Field("BlurCurve", BlurCurve);
    f.Field("BlurMaterial", BlurMaterial);
  }
  void Check(RecordCheck& c) const {
    if (Type != ETrackingType::Final && Type != ETrackingType::Tank) c.Fail("Type", "expected 1 (Final) or 2 (Tank)");
    // A bullet that never moves would hold the world frozen for good.
    c.Positive("MinBulletSpeed", MinBulletSpeed);
    c.Positive("MaxBulletSpeed", MaxBulletSpeed);
    c.Positive("BulletSpeedDistanceMpl", BulletSpeedDistanceMpl);
    c.InRange("CameraActivateTime", CameraActivateTime, 0, 1);
    c.InRange("StopCameraFollowTime", StopCameraFollowTime, 0, 1);
  }
};

}  // namespace game
