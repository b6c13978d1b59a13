/*
 * Swings the object's scale between its rest value and a multiple of it, and puts the rest value
 * back on stopping.
 */
#include "game/ui/UiButtonPulsator.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void UiButtonPulsator::OnEnable() {
  if (PlayOnAwake) Play();
}

// A pulse started by calling Play with PlayOnAwake off is not stopped here; it lasts until
// PlayStop(false) or OnDestroy.
void UiButtonPulsator::OnDisable() {
  if (PlayOnAwake) Stop();
}

void UiButtonPulsator::Play() {
  // A second play restarts from rest rather than pulsing around a swollen scale.
  Stop();
  eng::Transform* t = GetGameObject()->GetTransform();
  _restScale = t->GetLocalScale();
  // With the defaults a rest scale of 1 grows to 1.1 in half a second and takes as long to return.
  _tween = eng::tween::Scale(t, _restScale * Scale, Duration).SetLoops(-1, eng::LoopType::Yoyo).SetClock(eng::TweenClock::Real);
  if (!ScaleEase.Empty()) _tween.SetEase(ScaleEase);
}

void UiButtonPulsator::PlayStop(bool play) {
  if (play)
    Play();
  else
    Stop();
}

void UiButtonPulsator::Stop() {
  // Before the first Play, _restScale is only its initial 1, and writing it back would overwrite
  // the authored scale.
  if (!_tween.IsAlive()) return;
  _tween.Kill();
  _tween = {};
  if (eng::GameObject* go = GetGameObject()) go->GetTransform()->SetLocalScale(_restScale);
}

void UiButtonPulsator::Describe(eng::Fields& f) {
  f.Field("_playOnAwake", PlayOnAwake);
  f.Field("_scale", Scale);
  f.Field("_duration", Duration);
  f.Field("_scaleEase", ScaleEase);
}

}  // namespace game
