// AutoRotateSensor: an edge strip of the screen held like a button (keys AutoRotateLeft and
// AutoRotateRight). Its width is a share of its canvas's width (CameraConfig.
// AutoRotationWidth), set when it starts and whenever the record changes; it fades in while
// held and out when let go.
#pragma once

#include "engine/di/Injector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/input/MobileButton.h"

namespace game {

struct CameraConfig;

class AutoRotateSensor : public MobileButton, public eng::IInjectable {
 public:
  float TweenDuration = 0.5f;
  eng::Handle<eng::CanvasGroup> Group;

  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void OnDestroy() override;
  void Describe(eng::Fields& f) override;

  // Width of the strip from its canvas and the record.
  void ApplyWidth();

 private:
  void Fade(bool visible);

  const CameraConfig* _cameraConfig = nullptr;
  eng::Tween _tween;
};

}  // namespace game
