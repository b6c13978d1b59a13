/*
 * Fades two screen overlays in and out by tweening a canvas group's alpha, slides the aim marker
 * and sets the reload bar's fill. Both overlays start transparent, and a new fade kills the one
 * before it and sets out from the current alpha, so a reversal midway doesn't jump. The tween
 * callbacks hold handles and look their target up on each call, so a target that is gone is
 * skipped. An unset reference turns the call that needs it into a no-op.
 */
#include "game/prototype/AimViews.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/prototype/Configs.h"
#include "game/prototype/GameState.h"

namespace game::proto {

void AimMarkerView::Describe(eng::Fields& f) {
  f.Field("group", _group);
  f.Field("marker", _marker);
  f.Field("fadeDuration", _fadeDuration);
}

void AimMarkerView::OnCreate() {
  if (eng::CanvasGroup* g = _group.Get()) g->Alpha = 0.f;
}

void AimMarkerView::Show(bool visible) {
  // Set before the group check, so IsShown reports the last request even when there is no group to
  // fade.
  _shown = visible;
  eng::CanvasGroup* g = _group.Get();
  if (!g) return;
  _fade.Kill();
  eng::Handle<eng::CanvasGroup> handle(g);
  _fade = eng::tween::To<float>([handle] { return handle.Get() ? handle.Get()->Alpha : 0.f; },
                                [handle](const float& a) {
                                  if (eng::CanvasGroup* group = handle.Get()) group->Alpha = a;
                                },
                                visible ? 1.f : 0.f, _fadeDuration)
              .SetClock(eng::TweenClock::Real)
              .SetLink(GetGameObject());
  // Recentres at once, while the fade out is still running, so the next Show begins from the
  // centre.
  if (!visible) MoveTo(eng::Vec2(0.f), 0.f);
}

void AimMarkerView::MoveTo(const eng::Vec2& localOffset, float duration) {
  eng::RectTransform* marker = _marker.Get();
  if (!marker) return;
  // Killed before the duration check, so an instant move also stops a running one that would
  // otherwise overwrite the position.
  _move.Kill();
  if (duration <= 0.f) {
    marker->AnchoredPosition = localOffset;
    return;
  }
  eng::Handle<eng::RectTransform> handle(marker);
  _move = eng::tween::To<eng::Vec2>([handle] { return handle.Get() ? handle.Get()->AnchoredPosition : eng::Vec2(0.f); },
                                    [handle](const eng::Vec2& p) {
                                      if (eng::RectTransform* m = handle.Get()) m->AnchoredPosition = p;
                                    },
                                    localOffset, duration)
              .SetEase(eng::Ease::Linear)
              .SetLink(GetGameObject());
}

void ReloadView::Describe(eng::Fields& f) {
  f.Field("cg", _cg);
  f.Field("fadeDuration", _fadeDuration);
  f.Field("progressPic", _progressPic);
}

void ReloadView::OnCreate() {
  if (eng::CanvasGroup* cg = _cg.Get()) cg->Alpha = 0.f;
}

void ReloadView::SetProgress(float v) {
  if (eng::Image* pic = _progressPic.Get()) pic->FillAmount = v;
}

float ReloadView::Alpha() const { return _cg.Get() ? _cg.Get()->Alpha : 0.f; }

void ReloadView::Show() { FadeTo(1.f); }
void ReloadView::Hide() { FadeTo(0.f); }

// Shared by Show and Hide. Unlike the marker's fade, this one keeps the tween's default clock.
void ReloadView::FadeTo(float alpha) {
  eng::CanvasGroup* cg = _cg.Get();
  if (!cg) return;
  _fade.Kill();
  eng::Handle<eng::CanvasGroup> handle(cg);
  _fade = eng::tween::To<float>([handle] { return handle.Get() ? handle.Get()->Alpha : 0.f; },
                                [handle](const float& a) {
                                  if (eng::CanvasGroup* g = handle.Get()) g->Alpha = a;
                                },
                                alpha, _fadeDuration)
              .SetLink(GetGameObject());
}

}  // namespace game::proto
