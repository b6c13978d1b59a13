/*
 * Drives the badge's endless alpha pulse, which starts over from full opacity on each enable, and
 * writes the count as text.
 */
#include "game/ui/RecommendImproveView.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UiTweenEase.h"

namespace game {

void RecommendImproveView::OnEnable() {
  _tween.Kill();
  _alpha = 1.f;
  // Without an image there is no pulse, yet SetCount still works.
  if (!Image.Get()) return;
  Image.Get()->Tint.a = 1.f;
  _tween = eng::tween::To(_alpha, FadeTo, Duration).SetLoops(-1, eng::LoopType::Yoyo).SetClock(eng::TweenClock::Real).SetLink(GetGameObject());
  SetTweenEase(_tween, Ease);
  // The tween changes only _alpha; this copies it to the image, looked up again each time.
  _tween.OnUpdate([this] {
    if (eng::Graphic* g = Image.Get()) g->Tint.a = _alpha;
  });
}

void RecommendImproveView::SetCount(int count) {
  if (eng::Text* t = Count.Get()) t->Content = std::to_string(count);
}

void RecommendImproveView::Describe(eng::Fields& f) {
  f.Field("_fadeTo", FadeTo);
  f.Field("_duration", Duration);
  f.Field("_ease", Ease);
  f.Field("_count", Count);
  f.Field("_image", Image);
}

}  // namespace game
