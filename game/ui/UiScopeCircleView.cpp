/*
 * Plays the recoil circle: the controller hears a recoil begin and hands its length to the view,
 * which runs a fill and a fade as one sequence. The tweens move _fill and _alpha, and their update
 * callbacks copy those to the image.
 */
#include "game/ui/UiScopeCircleView.h"

#include "engine/core/Fields.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/HeroState.h"

namespace game {

void UiScopeCircleView::Reset() {
  _sequence.Kill();
  _sequence = {};
  _fill = 0.f;
  _alpha = 1.f;
  if (eng::Image* c = Circle.Get()) {
    c->Tint = {1.f, 1.f, 1.f, 1.f};
    c->FillAmount = 0.f;
  }
}

void UiScopeCircleView::PlayFill(float duration) {
  // A shot during an earlier run starts again from empty. Without the kill, two sequences would
  // write the same fields.
  Reset();
  eng::Image* circle = Circle.Get();
  if (!circle) return;
  const eng::Handle<eng::Image> handle = Circle;
  auto fill = eng::tween::To<float>(_fill, 1.f, duration).SetEase(eng::Ease::Linear).OnUpdate([this, handle] {
    if (eng::Image* c = handle.Get()) c->FillAmount = _fill;
  });
  auto fade = eng::tween::To<float>(_alpha, 0.f, DisappearDur).SetEase(eng::Ease::Linear).OnUpdate([this, handle] {
    if (eng::Image* c = handle.Get()) c->Tint.a = _alpha;
  });
  _sequence = eng::tween::MakeSequence();
  // With a recoil of 2 seconds the fill ends at 2 and the colour is set there; the fade is
  // inserted at 2 + 1 = 3 and, lasting 0.3, ends at 3.3.
  _sequence.Append(fill)
      .AppendCallback([this, handle] {
        _alpha = CompleteColor.a;
        if (eng::Image* c = handle.Get()) c->Tint = CompleteColor;
      })
      .Insert(duration + kHoldFull, fade)
      .AppendCallback([this] { _sequence = {}; });
  _sequence.SetClock(eng::TweenClock::Real).SetLink(this);
}

void UiScopeCircleView::Describe(eng::Fields& f) {
  f.Field("_completeColor", CompleteColor);
  f.Field("_disappearDur", DisappearDur);
  f.Field("_circle", Circle);
}

void UiScopeCircleController::Inject(eng::Injector& in) {
  _heroState = in.TryGet<HeroState>();
  _view = in.TryGet<IUiScopeCircleView>();
}

void UiScopeCircleController::Initialize() {
  if (!_view) return;
  _view->Reset();
  if (_heroState)
    _lifetimeDisposables += _heroState->RecoilBegin.Subscribe([this](const float& d) { _view->PlayFill(d); });
}

}  // namespace game
