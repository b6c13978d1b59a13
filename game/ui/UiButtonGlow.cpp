#include "game/ui/UiButtonGlow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UiTweenEase.h"

namespace game {

void UiButtonGlow::OnEnable() {
  _tween.Kill();
  _x = From;
  const auto apply = [this] {
    if (eng::RawImage* g = Glow.Get()) g->UvRect = {_x, 0.f, 1.f, 1.f};
  };
  apply();
  _tween = eng::tween::To(_x, To, Duration).SetLoops(-1, eng::LoopType::Restart).SetClock(eng::TweenClock::Real).SetLink(GetGameObject());
  SetTweenEase(_tween, Ease);
  _tween.OnUpdate(apply);
}

void UiButtonGlow::Describe(eng::Fields& f) {
  f.Field("_duration", Duration);
  f.Field("_ease", Ease);
  f.Field("_from", From);
  f.Field("_to", To);
  f.Field("_glow", Glow);
}

}  // namespace game
