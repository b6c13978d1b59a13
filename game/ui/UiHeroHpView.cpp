/*
 * Keeps the health readout current: one handler, subscribed to both current and maximum health,
 * recomputes the percentage and hands it to the view, which prints it without decimals.
 */
#include "game/ui/UiHeroHpView.h"

#include "engine/core/Fields.h"
#include "engine/math/Math.h"
#include "game/gameplay/HeroState.h"
#include "game/util/NumberFormat.h"

namespace game {

void UiHeroHpView::SetValue(float percent) {
  if (eng::Text* t = Value.Get()) t->Content = NumberFormat::Fixed(percent, 0);
}

void UiHeroHpView::Describe(eng::Fields& f) { f.Field("_value", Value); }

void UiHeroHpController::Inject(eng::Injector& in) {
  _heroState = in.TryGet<HeroState>();
  _uiHeroHpView = in.TryGet<IUiHeroHpView>();
}

void UiHeroHpController::Initialize() {
  if (!_heroState || !_uiHeroHpView) return;
  // The argument is ignored because it may be either number; both are read afresh. 30 of 40 gives
  // t = 0.75 and shows 75.
  auto show = [this](const int&) {
    const int max = _heroState->HpMax.Value();
    // No health pool yet reads 0 rather than dividing by nothing.
    const float t = max > 0 ? static_cast<float>(_heroState->HpCur.Value()) / static_cast<float>(max) : 0.f;
    _uiHeroHpView->SetValue(eng::Lerp(0.f, 100.f, t));
  };
  _lifetimeDisposables += _heroState->HpCur.Subscribe(show);
  _lifetimeDisposables += _heroState->HpMax.Subscribe(show);
}

}  // namespace game
