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
  if (!visible) MoveTo(eng::Vec2(0.f), 0.f);
}

void AimMarkerView::MoveTo(const eng::Vec2& localOffset, float duration) {
  eng::RectTransform* marker = _marker.Get();
  if (!marker) return;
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
  f.Field("bar", _bar);
  f.Field("root", _root);
}

void ReloadView::Inject(eng::Injector& in) {
  _gameState = in.Get<GameState>();
  _heroConfig = in.Get<HeroConfig>();
}

void ReloadView::OnStart() {
  if (!_gameState) return;
  _lifetimeDisposables.Add(_gameState->Reloading.Subscribe([this](const bool& reloading) {
    if (eng::GameObject* root = _root.Get()) root->SetActive(reloading);
    _fill.Kill();
    eng::Image* bar = _bar.Get();
    if (!bar || !reloading) return;
    bar->FillAmount = 0.f;
    eng::Handle<eng::Image> handle(bar);
    _fill = eng::tween::To<float>([handle] { return handle.Get() ? handle.Get()->FillAmount : 0.f; },
                                  [handle](const float& v) {
                                    if (eng::Image* b = handle.Get()) b->FillAmount = v;
                                  },
                                  1.f, _heroConfig->ReloadDuration)
                .SetEase(eng::Ease::Linear)
                .SetLink(GetGameObject());
  }));
}

}  // namespace game::proto
