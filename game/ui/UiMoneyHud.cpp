/*
 * Keeps one text equal to the profile's money through a subscription, formatting it on each
 * delivery. The base class's steps run first, and without a profile the text is left as it was.
 */
#include "game/ui/UiMoneyHud.h"

#include "engine/core/Fields.h"
#include "game/profile/GameProfile.h"
#include "game/util/NumberFormat.h"

namespace game {

void UiMoneyHud::Inject(eng::Injector& in) {
  UiElem::Inject(in);
  _gameProfile = in.TryGet<GameProfile>();
}

void UiMoneyHud::Initialize() {
  UiElem::Initialize();
  if (!_gameProfile) return;
  _lifetimeDisposables += _gameProfile->Money.Subscribe([this](const int& money) {
    if (eng::Text* t = MoneyText.Get()) t->Content = NumberFormat::N0(static_cast<int64_t>(money));
  });
}

void UiMoneyHud::Describe(eng::Fields& f) {
  UiElem::Describe(f);
  f.Field("_moneyText", MoneyText);
}

}  // namespace game
