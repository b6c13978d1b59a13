/*
 * Reads the next unlock afresh whenever the panel is enabled and hands its text, picture and index
 * to the widgets and the showcase. Disabling the panel clears the showcase again. The services
 * come from Inject and may be absent, so each use is guarded.
 */
#include "game/ui/UiUnlock.h"

#include "engine/core/Fields.h"
#include "game/core/GameController.h"
#include "game/economy/IGcUnlocks.h"
#include "game/ui/IUiRenderActivator.h"
#include "game/ui/UiImages.h"

namespace game {

void UiUnlock::Inject(eng::Injector& in) {
  UiElem::Inject(in);
  _gameController = in.TryGet<IGameController>();
  _gcUnlocks = in.TryGet<IGcUnlocks>();
  // No showcase in the scene: the panel shows its text alone.
  _renderActivator = in.TryGet<IUiRenderActivator>();
}

void UiUnlock::OnCreate() {
  // The first press makes the panel non-interactable, which keeps a second press from counting.
  if (eng::Button* b = GetButton.Get()) _lifetimeDisposables += b->OnClick.Subscribe([this](const eng::Unit&) { SetInteractable(false); });
}

void UiUnlock::OnEnable() {
  // Without the unlock service the text and picture stay as they are.
  if (!_gcUnlocks) return;
  const UnlockData& next = _gcUnlocks->GetNextUnlockData();
  if (eng::Text* t = HeaderText.Get()) t->Content = next.UnlockText;
  SetImageSprite(Icon.Get(), next.Icon);
  // The showcase picks its model by index, while the text and picture come from the data.
  if (_renderActivator) _renderActivator->SetActiveUnlock(_gcUnlocks->GetNextUnlockIndex());
}

void UiUnlock::OnDisable() {
  if (_renderActivator) _renderActivator->DeactivateAll();
}

void UiUnlock::Describe(eng::Fields& f) {
  UiElem::Describe(f);
  f.Field("_getButton", GetButton);
  f.Field("_headerText", HeaderText);
  f.Field("_icon", Icon);
}

}  // namespace game
