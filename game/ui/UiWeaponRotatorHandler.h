// UiWeaponRotatorHandler: the drag area over the showcase picture: each frame's horizontal
// drag spins the rifle, dragging left one way and right the other.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class IUiRenderActivator;

class UiWeaponRotatorHandler : public eng::Component, public eng::IDragHandler, public eng::IInjectable {
 public:
  void Inject(eng::Injector& in) override;
  void OnDrag(const eng::PointerEventData& e) override;

 private:
  IUiRenderActivator* _renderActivator = nullptr;
};

}  // namespace game
