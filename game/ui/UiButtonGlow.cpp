/*
 * Runs an endless tween on _x and copies it into the glow's UV offset at each update; disabling
 * ends it and enabling starts a fresh sweep.
 */
#include "game/ui/UiButtonGlow.h"

#include "engine/core/Fields.h"
#include "engine/tween/Tweens.h"

namespace game {

void UiButtonGlow::OnEnable() {
  _tween.Kill();
  // The tween starts from the current value of _x, so it must be put back to From first.
  _x = From;
  _tween = eng::tween::To<float>(_x, To, Duration)
               .SetLoops(-1, eng::LoopType::Restart)
               .SetClock(eng::TweenClock::Real)
               .SetLink(this)
               .OnUpdate([this] {
                 if (eng::RawImage* glow = Glow.Get()) glow->UvRect = {_x, 0.f, 1.f, 1.f};
               });
  if (!Ease.Empty()) _tween.SetEase(Ease);
  else _tween.SetEase(eng::Ease::Linear);
}

void UiButtonGlow::OnDisable() {
  _tween.Kill();
  _tween = {};
}

void UiButtonGlow::Describe(eng::Fields& f) {
  f.Field("_duration", Duration);
  f.Field("_ease", Ease);
  f.Field("_from", From);
  f.Field("_to", To);
  f.Field("_glow", Glow);
}

}  // namespace game
