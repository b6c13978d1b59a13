/*
 * Fades a covering image in and out by tweening the alpha of its tint, with one tween at a time.
 * DoVeil activates the image and fades it to opaque; DoUnveil fades it to clear and then
 * deactivates it. Levels reported loaded by the scenes manager trigger DoUnveil, while DoVeil is
 * left to callers.
 */
#include "game/prototype/Veil.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeOperators.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/prototype/ScenesManager.h"

namespace game::proto {

void Veil::Describe(eng::Fields& f) {
  f.Field("duration", _duration);
  f.Field("ease", _ease);
  f.Field("veil", _veil);
}

void Veil::Inject(eng::Injector& in) { _scenesManager = in.Get<IScenesManager>(); }

void Veil::OnStart() {
  if (!_scenesManager) return;
  _lifetimeDisposables.Add(
      (_scenesManager->OnLevelLoaded() | eng::rx::Skip(1) | eng::rx::DelayFrame(1)).Subscribe([this](const bool&) { DoUnveil(); }));
}

void Veil::SetImage(eng::Image* image) { _veil = image; }

void Veil::OnDestroy() { _tween.Kill(); }

float Veil::Alpha() const { return _veil.Get() ? _veil.Get()->Tint.a : 0.f; }

void Veil::SetAlpha(float alpha) {
  if (eng::Image* image = _veil.Get()) image->Tint.a = alpha;
}

void Veil::DoVeil(std::function<void()> onComplete) {
  if (eng::Image* image = _veil.Get()) image->GetGameObject()->SetActive(true);
  Fade(0.f, 1.f, std::move(onComplete));
}

void Veil::DoUnveil() {
  Fade(1.f, 0.f, [this] {
    if (eng::Image* image = _veil.Get()) image->GetGameObject()->SetActive(false);
  });
}

void Veil::Fade(float from, float to, std::function<void()> onComplete) {
  _tween.Kill();
  // A fade starts from its fixed end, not from the current alpha: an unveil begun while the cover
  // is at 0.4 first jumps to 1.
  SetAlpha(from);
  _tween = eng::tween::To<float>([this] { return Alpha(); }, [this](const float& a) { SetAlpha(a); }, to, _duration)
               .SetEase(_ease)
               .SetClock(eng::TweenClock::Real)
               .SetLink(GetGameObject())
               .OnComplete([this, onComplete = std::move(onComplete)] {
                 const auto done = onComplete;  // the tween and this lambda go once it returns
                 // Cleared before the callback runs, so IsFading is already false there and a new
                 // fade started by the callback is not overwritten.
                 _tween = eng::Tween();
                 if (done) done();
               });
}

}  // namespace game::proto
