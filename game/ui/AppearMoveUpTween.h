// AppearMoveUpTween: a hint that rises into place while fading in, stays a moment, fades
// out and switches itself off ("not enough money", "upgraded"). Plays whenever its object
// becomes active, on the real clock.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace game {

class AppearMoveUpTween : public eng::Component {
 public:
  std::vector<eng::Handle<eng::Graphic>> Images;
  float FadeDuration = 0.2f;
  float UpDuration = 0.3f;
  float UpOffset = 40.f;
  eng::AnimationCurve FadeEase, UpEase;
  float ActiveDuration = 1.2f;

  void OnCreate() override;
  void OnEnable() override { Play(); }
  void OnDisable() override { _sequence.Kill(); }
  // Kills the running play and plays again from the start.
  void Restart();
  bool IsPlaying() const { return _sequence.IsPlaying(); }
  void Describe(eng::Fields& f) override;

 private:
  void Play();
  void SetAlpha(float a);

  eng::Sequence _sequence;
  eng::Vec2 _defaultPos{0.f};
  float _alpha = 0.f;
  float _height = 0.f;
};

}  // namespace game
