/*
 * Grows two bars from nothing each time the component is enabled and kills both tweens when it is
 * disabled.
 */
#include "game/ui/UiBulletTracking.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {
// The height is zeroed first because the tween starts from the current size; the width is its own
// target and so stays put. With the defaults a bar grows from 0 to 120 in 0.25 seconds.
eng::Tween Slide(eng::RectTransform* bar, float height, float duration) {
  bar->SizeDelta.y = 0.f;
  return eng::tween::To(bar->SizeDelta, eng::Vec2(bar->SizeDelta.x, height), duration)
      .SetEase(eng::Ease::OutQuad)
      .SetClock(eng::TweenClock::Real)
      .SetLink(bar->GetGameObject());
}
}  // namespace

void UiBulletTracking::OnEnable() {
  if (eng::RectTransform* top = TopBar.Get()) _slideTop = Slide(top, BarHeight, SlideDuration);
  if (eng::RectTransform* bottom = BottomBar.Get()) _slideBottom = Slide(bottom, BarHeight, SlideDuration);
}

// Killing leaves the bars at their current height; the next Slide starts them from zero again.
void UiBulletTracking::OnDisable() {
  _slideTop.Kill();
  _slideBottom.Kill();
}

void UiBulletTracking::Describe(eng::Fields& f) {
  UiElem::Describe(f);
  f.Field("_topBar", TopBar);
  f.Field("_bottomBar", BottomBar);
  f.Field("_barHeight", BarHeight);
  f.Field("_slideDuration", SlideDuration);
}

}  // namespace game
