// DragHandler: an aiming area. The first pointer to press it, while no area owns the touch,
// claims the touch for this area's type; only that pointer's drags become aim steps and
// only its release (or the area being disabled) gives the touch back, so a second finger
// on the same area neither doubles the aim nor ends the first finger's drag.
#pragma once

#include "engine/di/Injector.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/core/Component.h"
#include "game/input/EKey.h"

namespace game {

class IInput;
class IRemoteConfig;

class DragHandler : public eng::Component,
                    public eng::IInjectable,
                    public eng::IPointerDownHandler,
                    public eng::IPointerUpHandler,
                    public eng::IDragHandler {
 public:
  // A 16:9 screen is this many heights wide: drags are measured in its widths.
  static constexpr float kReferenceAspect = 16.f / 9.f;
  // With the extended aim zone the area starts this far across the screen.
  static constexpr float kExtendedAimZoneLeft = 0.17f;

  ETouchType TouchType = ETouchType::Normal;

  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void OnDisable() override;
  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void Describe(eng::Fields& f) override;

  // A pixel delta as an aim step: divided by the screen height, then by 16/9.
  static eng::Vec2 ToDragStep(eng::Vec2 pixelDelta, float screenHeight);
  bool OwnsTouch() const;

 private:
  void ReleaseTouch();

  IInput* _input = nullptr;
  IRemoteConfig* _remoteConfig = nullptr;
  int _pointerId = -1;  // the pointer that claimed the touch, -1 when none
};

}  // namespace game
