// UiButtonPulsator: a button (or any element) that breathes: its scale swings to _scale
// and back endlessly, on the real clock so it pulses in a paused game too.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace game {

class UiButtonPulsator : public eng::Component {
 public:
  bool PlayOnAwake = false;
  float Scale = 1.1f;
  float Duration = 0.5f;  // seconds, one way
  eng::AnimationCurve ScaleEase;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Stop(); }
  void Describe(eng::Fields& f) override;

  void Play();
  // Plays, or puts the scale back and stops.
  void PlayStop(bool play);
  bool IsPlaying() const { return _tween.IsAlive(); }

 private:
  void Stop();
  eng::Tween _tween;
  eng::Vec3 _restScale{1.f};
};

}  // namespace game
