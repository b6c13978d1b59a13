// UiButtonGlow: a light sweeping across a button to say "press me": while enabled, the
// glow image's UV rectangle slides from From to To over Duration, again and again, on the
// real clock. Disabling stops it.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace game {

class UiButtonGlow : public eng::Component {
 public:
  float Duration = 1.2f;
  eng::AnimationCurve Ease;
  float From = -1.f, To = 1.f;
  eng::Handle<eng::RawImage> Glow;

  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }
  bool IsPlaying() const { return _tween.IsPlaying(); }
  void Describe(eng::Fields& f) override;

 private:
  eng::Tween _tween;
  float _x = 0.f;
};

}  // namespace game
