// GreenStrokeTween: the next level to buy on a part's level strip breathes: its image's
// alpha goes from 1 to 0.5 and back, endlessly, on the real clock while it is shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace game {

class GreenStrokeTween : public eng::Component {
 public:
  eng::AnimationCurve Ease;
  float Duration = 0.6f;
  eng::Handle<eng::Graphic> Image;

  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }
  bool IsPlaying() const { return _tween.IsPlaying(); }
  void Describe(eng::Fields& f) override;

 private:
  eng::Tween _tween;
  float _alpha = 1.f;
};

}  // namespace game
