/*
 * The strip starts invisible, takes its width from the canvas, and fades its canvas group whenever
 * the inherited State changes. Missing parts are tolerated: without a group there is no fade, and
 * without a canvas or config the width is left alone.
 */
#include "game/input/AutoRotateSensor.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Operators.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/config/CameraConfig.h"

namespace game {

void AutoRotateSensor::Inject(eng::Injector& in) { _cameraConfig = in.Get<CameraConfig>(); }

void AutoRotateSensor::OnStart() {
  if (eng::CanvasGroup* group = Group.Get()) group->Alpha = 0.f;
  // The record announces itself once on subscription, which sets the width now.
  if (_cameraConfig) {
    _lifetimeDisposables += _cameraConfig->OnChanged.AsStream().Subscribe([this](const eng::Unit&) { ApplyWidth(); });
  }
  ApplyWidth();
  // The value delivered on subscription is skipped, since alpha has just been set to 0 and needs
  // no fade.
  _lifetimeDisposables += (State | eng::rx::Skip(1)).Subscribe([this](const bool& held) { Fade(held); });
}

void AutoRotateSensor::OnDestroy() { _tween.Kill(); }

void AutoRotateSensor::ApplyWidth() {
  auto* rect = GetGameObject()->GetComponent<eng::RectTransform>();
  const eng::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!canvas || !_cameraConfig) return;
  // A share of 0.1 on a canvas 1920 wide gives 192.
  rect->SizeDelta.x = _cameraConfig->AutoRotationWidth * canvas->RootRect().Width;
}

void AutoRotateSensor::Fade(bool visible) {
  _tween.Kill();
  eng::CanvasGroup* group = Group.Get();
  if (!group) return;
  // Starting from the current alpha keeps a release during the fade-in from jumping.
  _tween = eng::tween::To(group->Alpha, visible ? 1.f : 0.f, TweenDuration).SetLink(group);
}

void AutoRotateSensor::Describe(eng::Fields& f) {
  MobileButton::Describe(f);
  f.Field("_tweenDuration", TweenDuration);
  f.Field("_canvasGroup", Group);
}

}  // namespace game
