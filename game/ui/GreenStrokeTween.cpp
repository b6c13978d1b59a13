/*
 * Pulses one image's alpha endlessly, starting again from full opacity at each enable and stopping
 * at disable.
 */
#include "game/ui/GreenStrokeTween.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UiTweenEase.h"

namespace game {

void GreenStrokeTween::OnEnable() {
  _tween.Kill();
  _alpha = 1.f;
  eng::Graphic* image = Image.Get();
  if (!image) return;
  image->Tint.a = 1.f;
  // Each loop is one leg, so with the default 0.6 s Duration a full fade and return takes 1.2 s.
  _tween = eng::tween::To(_alpha, 0.5f, Duration).SetLoops(-1, eng::LoopType::Yoyo).SetClock(eng::TweenClock::Real).SetLink(GetGameObject());
  SetTweenEase(_tween, Ease);
  _tween.OnUpdate([this] {
    if (eng::Graphic* g = Image.Get()) g->Tint.a = _alpha;
  });
}

void GreenStrokeTween::Describe(eng::Fields& f) {
  f.Field("_ease", Ease);
  f.Field("_duration", Duration);
  f.Field("_image", Image);
}

}  // namespace game
