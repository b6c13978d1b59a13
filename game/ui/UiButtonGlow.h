// UiButtonGlow: a shine that sweeps across a button while it is enabled: the glow image's
// UV window slides from _from to _to and starts over, on the real clock.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace game {

class UiButtonGlow : public eng::Component {
 public:
  float Duration = 1.f;  // seconds per sweep
  eng::AnimationCurve Ease;
  float From = -1.f, To = 1.f;
  eng::Handle<eng::RawImage> Glow;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(eng::Fields& f) override;
  bool IsSweeping() const { return _tween.IsAlive(); }

 private:
  eng::Tween _tween;
  float _x = 0.f;
};

}  // namespace game
