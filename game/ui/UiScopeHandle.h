// UiScopeHandle: the 3D scope handle's invisible touch area. Every drag on it reports the
// pointer's vertical movement in screen heights.
#pragma once

#include "engine/core/Component.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/IUiScopeController.h"

namespace game {

class UiScopeHandle : public eng::Component, public IUiScopeHandle, public eng::IPointerDownHandler, public eng::IDragHandler {
 public:
  const eng::IObservable<float>& OnDragY() const override { return _onDragY; }
  void OnPointerDown(const eng::PointerEventData&) override {}  // takes the press, so drags come here
  void OnDrag(const eng::PointerEventData& e) override;

 private:
  eng::ReactiveCommand<float> _onDragY;
};

}  // namespace game
