// TutorialConfig: the hint animations of the gameplay tutorials.
#pragma once

#include "engine/core/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "game/config/RecordCheck.h"

namespace game {

struct TutorialConfig {
  float DragToAimOffset = 0.f;
  float DragToAimDuration = 0.f;
  eng::AnimationCurve DragToAimEase;
  float DragToZoomOffset = 0.f;  // the drag-to-zoom hint fields are read by nothing yet
  float DragToZoomDuration = 0.f;
  eng::AnimationCurve DragToZoomEase;
  float TapToShotScale = 1.f;
  float TapToShotDuration = 0.f;
  eng::AnimationCurve TapToShotEase;

  void Describe(eng::Fields& f) {
    f.Field("DragToAimOffset", DragToAimOffset);
    f.Field("DragToAimDuration", DragToAimDuration);
    f.Field("DragToAimEase", DragToAimEase);
    f.Field("DragToZoomOffset", DragToZoomOffset);
    f.Field("DragToZoomDuration", DragToZoomDuration);
    f.Field("DragToZoomEase", DragToZoomEase);
    f.Field("TapToShotScale", TapToShotScale);
    f.Field("TapToShotDuration", TapToShotDuration);
    f.Field("TapToShotEase", TapToShotEase);
  }
  void Check(RecordCheck&) const {}  // every value of its kind is playable
};

}  // namespace game
