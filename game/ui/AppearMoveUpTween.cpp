/*
 * Plays a short hint: it rises while fading in, waits, fades out and switches its object off.
 * Tweens change _alpha and _height, and their update callbacks copy those values to the images and
 * the rect.
 */
#include "game/ui/AppearMoveUpTween.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiTweenEase.h"

namespace game {

void AppearMoveUpTween::OnCreate() {
  // The resting place is read once, before any play moves the rect. Play starts from this value,
  // so interrupted plays do not make the hint drift.
  if (auto* rect = GetComponent<eng::RectTransform>()) _defaultPos = rect->AnchoredPosition;
}

void AppearMoveUpTween::SetAlpha(float a) {
  for (const auto& h : Images)
    if (eng::Graphic* g = h.Get()) g->Tint.a = a;
}

void AppearMoveUpTween::Play() {
  _sequence.Kill();
  auto* rect = GetComponent<eng::RectTransform>();
  _alpha = 0.f;
  SetAlpha(0.f);
  // With a resting height of 100 and an offset of 40, the hint starts at 60 and climbs back to
  // 100.
  _height = _defaultPos.y - UpOffset;
  if (rect) rect->AnchoredPosition = {_defaultPos.x, _height};
  const auto applyAlpha = [this] { SetAlpha(_alpha); };
  const auto applyHeight = [this, rect] {
    if (rect) rect->AnchoredPosition = {_defaultPos.x, _height};
  };
  eng::Tween fadeIn = eng::tween::To(_alpha, 1.f, FadeDuration).OnUpdate(applyAlpha);
  eng::Tween rise = eng::tween::To(_height, _defaultPos.y, UpDuration).OnUpdate(applyHeight);
  eng::Tween fadeOut = eng::tween::To(_alpha, 0.f, FadeDuration).OnUpdate(applyAlpha);
  SetTweenEase(fadeIn, FadeEase);
  SetTweenEase(rise, UpEase);
  SetTweenEase(fadeOut, FadeEase);
  _sequence = eng::tween::MakeSequence();
  // ActiveDuration counts from the start of the play. By default the fade-in ends at 0.2 s, the
  // rise at 0.3 s, and the fade-out runs from 1.2 to 1.4 s. A value below FadeDuration would have
  // both fades driving _alpha at once.
  _sequence.Insert(0.f, fadeIn).Insert(0.f, rise).Insert(ActiveDuration, fadeOut);
  _sequence.OnComplete([this] { GetGameObject()->SetActive(false); });
  _sequence.SetClock(eng::TweenClock::Real).SetLink(GetGameObject());
}

void AppearMoveUpTween::Restart() {
  if (!GetGameObject()->IsActiveInHierarchy()) {
    GetGameObject()->SetActive(true);
    // Activation reaches Play through OnEnable, so calling it here as well would start it twice.
    return;
  }
  Play();
}

void AppearMoveUpTween::Describe(eng::Fields& f) {
  f.Field("_images", Images);
  f.Field("_fadeDuration", FadeDuration);
  f.Field("_upDuration", UpDuration);
  f.Field("_upOffset", UpOffset);
  f.Field("_fadeEase", FadeEase);
  f.Field("_upEase", UpEase);
  f.Field("_activeDuration", ActiveDuration);
}

}  // namespace game
