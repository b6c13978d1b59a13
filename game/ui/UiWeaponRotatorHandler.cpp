/*
 * Turns each drag event's horizontal delta, with its sign flipped, into a rotation speed for an
 * optional render activator.
 */
#include "game/ui/UiWeaponRotatorHandler.h"

#include "game/ui/IUiRenderActivator.h"

namespace game {

void UiWeaponRotatorHandler::Inject(eng::Injector& in) { _renderActivator = in.TryGet<IUiRenderActivator>(); }

void UiWeaponRotatorHandler::OnDrag(const eng::PointerEventData& e) {
  if (_renderActivator) _renderActivator->SetRotationSpeed(-e.Delta.x);
}

}  // namespace game
