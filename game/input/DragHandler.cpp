/*
 * Pointer events become aim steps sent through the shared input object, whose CurTouchType acts as
 * the lock between areas. A press takes the lock and remembers the pointer, drags are checked
 * against both, and release clears both.
 */
#include "game/input/DragHandler.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/config/IRemoteConfig.h"
#include "game/input/IInput.h"

namespace game {

void DragHandler::Inject(eng::Injector& in) {
  _input = in.Get<IInput>();
  _remoteConfig = in.TryGet<IRemoteConfig>();
}

void DragHandler::OnStart() {
  if (!_remoteConfig) return;
  _lifetimeDisposables += _remoteConfig->IsRemoteConfigsReady().Subscribe([this](const bool& ready) {
    if (!ready || !_remoteConfig->ExtendedAimZone()) return;
    if (auto* rect = GetGameObject()->GetComponent<eng::RectTransform>()) {
      // The left anchor moves to 17% of the parent's width, and only once the remote config is
      // ready and asks for it.
      rect->AnchorMin = {kExtendedAimZoneLeft, 0.f};
      rect->AnchoredPosition = {0.f, 0.f};
    }
  });
}

void DragHandler::OnDisable() { ReleaseTouch(); }

void DragHandler::OnPointerDown(const eng::PointerEventData& e) {
  // This also refuses a second finger on the same area, so _pointerId keeps the first.
  if (!_input || _input->CurTouchType().Value() != ETouchType::None) return;
  _pointerId = e.PointerId;
  _input->CurTouchType().SetValue(TouchType);
}

void DragHandler::OnPointerUp(const eng::PointerEventData& e) {
  if (e.PointerId == _pointerId) ReleaseTouch();
}

void DragHandler::OnDrag(const eng::PointerEventData& e) {
  if (!OwnsTouch() || e.PointerId != _pointerId) return;
  _input->OnDrag().Execute(ToDragStep(e.Delta, static_cast<float>(eng::Screen::Height())));
}

bool DragHandler::OwnsTouch() const {
  return _input && _pointerId >= 0 && _input->CurTouchType().Value() == TouchType;
}

void DragHandler::ReleaseTouch() {
  // The ownership check keeps disabling an idle area from ending another area's drag.
  if (OwnsTouch()) _input->CurTouchType().SetValue(ETouchType::None);
  _pointerId = -1;
}

eng::Vec2 DragHandler::ToDragStep(eng::Vec2 pixelDelta, float screenHeight) {
  if (screenHeight <= 0.f) return {0.f, 0.f};
  // At a height of 1080, 192 pixels become 0.1; both axes share the divisor, so diagonals keep
  // their angle.
  return pixelDelta / screenHeight / kReferenceAspect;
}

void DragHandler::Describe(eng::Fields& f) { f.Field("_touchType", TouchType); }

}  // namespace game
