// CameraConfig: aiming, zoom, recoil and breath tuning of the hero camera.
#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "game/config/BreathConfig.h"
#include "engine/math/AnimationCurve.h"
#include "game/config/ReactiveConfig.h"
#include "game/config/RecordCheck.h"

namespace game {

// Holds the hero camera's tuning and the rules that tie its values together. Describe maps the
// members to the record's keys, and Check then tests the loaded values against each other, such as
// the default breath index against the number of profiles. It derives from ReactiveConfig and
// cannot be copied, so it has to be shared by reference or pointer.
struct CameraConfig : ReactiveConfig {
  float NoZoomMaxSlider = 0.f;
  float ScopeHandleOnEnterMinValue = 0.f;
  float MaxZoomDefaultOptics = 1.f;
  float MaxZoomNewOptics = 1.f;
  float DefaultSensitivity = 1.f;
  float RotationSmoothTime = 0.f;
  float AutoRotationSpeedMul = 0.f;  // read by nothing
  float AutoRotationWidth = 0.f;
  float ZoomInDuration = 0.f;
  float ZoomOutDuration = 0.f;
  eng::AnimationCurve ZoomInEase;
  eng::AnimationCurve ZoomOutEase;
  float RecoilTweenUpDuration = 0.f;
  eng::AnimationCurve RecoilTweenUpEase;
  float RecoilTweenDownDuration = 0.f;
  eng::AnimationCurve RecoilTweenDownEase;
  int BreathDefaultIndex = 0;
  std::vector<BreathConfig> BreathConfigs;
  float BreathScaleUp = 0.f;
  float BreathScaleDuration = 0.f;
  eng::AnimationCurve BreathEase;
  float BreathCameraFovOffset = 0.f;  // degrees
  float HoldBreathAbilityDelay = 0.f;  // seconds

  // Declaring the copy constructor, even as deleted, suppresses the implicit default one.
  // ConfigLoader needs it for its static defaults and for make_shared.
  CameraConfig() = default;
  CameraConfig(const CameraConfig&) = delete;
  CameraConfig& operator=(const CameraConfig&) = delete;

  void Describe(eng::Fields& f) {
    f.Field("NoZoomMaxSlider", NoZoomMaxSlider);
    f.Field("ScopeHandle_OnEnterMinValue", ScopeHandleOnEnterMinValue);
    f.Field("MaxZoomDefaultOptics", MaxZoomDefaultOptics);
    f.Field("MaxZoomNewOptics", MaxZoomNewOptics);
    f.Field("DefaultSensitivity", DefaultSensitivity);
    f.Field("RotationSmoothTime", RotationSmoothTime);
    f.Field("AutoRotationSpeedMul", AutoRotationSpeedMul);
    f.Field("AutoRotationWidth", AutoRotationWidth);
    f.Field("ZoomInDuration", ZoomInDuration);
    f.Field("ZoomOutDuration", ZoomOutDuration);
    f.Field("ZoomInEase", ZoomInEase);
    f.Field("ZoomOutEase", ZoomOutEase);
    f.Field("RecoilTweenUpDuration", RecoilTweenUpDuration);
    f.Field("RecoilTweenUpEase", RecoilTweenUpEase);
    f.Field("RecoilTweenDownDuration", RecoilTweenDownDuration);
    f.Field("RecoilTweenDownEase", RecoilTweenDownEase);
    f.Field("BreathDefaultIndex", BreathDefaultIndex);
    f.Field("BreathConfigs", BreathConfigs);
    f.Field("BreathScaleUp", BreathScaleUp);
    f.Field("BreathScaleDuration", BreathScaleDuration);
    f.Field("BreathEase", BreathEase);
    f.Field("BreathCameraFovOffset", BreathCameraFovOffset);
    f.Field("HoldBreathAbilityDelay", HoldBreathAbilityDelay);
  }
  void Check(RecordCheck& c) const {
    // The empty case must be split off first: size() is unsigned, so size() - 1 on an empty list
    // would wrap to a huge upper limit. With three profiles the index may be 0 to 2.
    if (BreathConfigs.empty()) c.Fail("BreathConfigs", "expected at least one breath profile");
    else c.InRange("BreathDefaultIndex", BreathDefaultIndex, 0, static_cast<double>(BreathConfigs.size() - 1));
    c.Positive("DefaultSensitivity", DefaultSensitivity);
    c.AtLeast("MaxZoomDefaultOptics", MaxZoomDefaultOptics, 1);
    // The lower limit is the other optics' value, so the new optics may equal the default zoom but
    // not fall below it: with a default of 4, a value of 3 is an error.
    c.AtLeast("MaxZoomNewOptics", MaxZoomNewOptics, MaxZoomDefaultOptics);
    c.InRange("NoZoomMaxSlider", NoZoomMaxSlider, 0, 1);
  }
};

}  // namespace game
