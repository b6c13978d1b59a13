/*
 * Time inputs are held as reactive properties, and the setters and tweens here only write those.
 * One subscription made in Initialize listens to all seven, recomputes the blend and hands it to
 * the engine, so no other path sets the scale. Initialize needs the config in place, because its
 * first delivery already reads it.
 */
#include "game/gameplay/TimeController.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

// Moves prop from wherever it is when the tween starts to `end`, shaped by the authored
// curve, in real time so that it runs on while the scale it drives is low or zero.
eng::Tween EaseTo(eng::ReactiveProperty<float>& prop, float end, float duration, const eng::AnimationCurve& curve) {
  // Shared by both lambdas: the getter is used for its side effect of recording where prop stands
  // at the start, and the tween itself only runs a progress from 0 to 1. The curve is held by
  // reference, so it must outlive the tween.
  auto start = std::make_shared<float>(prop.Value());
  return eng::tween::To<float>(
             [&prop, start] {
               *start = prop.Value();
               return 0.f;
             },
             [&prop, start, end, &curve](const float& p) { prop.SetValue(eng::Lerp(*start, end, eng::EaseValue(curve, p))); }, 1.f,
             duration)
      .SetEase(eng::Ease::Linear)
      .SetClock(eng::TweenClock::Real);
}

template <class T>
eng::Stream<eng::Unit> Changes(const eng::ReactiveProperty<T>& p) {
  return p.AsStream() | eng::rx::Select([](const T&) { return eng::Unit{}; });
}

}  // namespace

void TimeController::Initialize() {
  // Read before subscribing, since the first delivery already multiplies it.
  _fixedDeltaTimeBase = eng::Time::FixedDeltaTime();
  // Each input delivers its current value on subscription, so the scale is applied at once.
  _lifetimeDisposables += eng::Observable::MergeAll(std::vector<eng::Stream<eng::Unit>>{
                              Changes(_isPaused), Changes(_isTimeFreeze), Changes(_finalBullet_t), Changes(_explosion_t),
                              Changes(_explosionTimeScale), Changes(_breath_t), Changes(_zoom_t)})
                              .Subscribe([this](const eng::Unit&) { SetTimeScale(); });
}

void TimeController::Dispose() {
  _explosion.Kill();
  _breath.Kill();
  _lifetimeDisposables.Dispose();
}

float TimeController::BlendedTimeScale() const {
  const TimeConfig& c = *_timeConfig;
  // Each step pulls the running result towards its own scale by its weight. With a zoom scale of
  // 0.5 at weight 1 and a breath scale of 0.2 at weight 0.5, s goes 1, 0.5, 0.35. A weight of 1
  // discards what came before.
  float s = eng::Lerp(1.f, c.ZoomedTimeScale, _zoom_t.Value());
  s = eng::Lerp(s, c.BreathHoldTimeScale, _breath_t.Value());
  s = eng::Lerp(s, _explosionTimeScale.Value(), _explosion_t.Value());
  s = eng::Lerp(s, c.FinalBulletTimeScale, _finalBullet_t.Value());
  if (_isTimeFreeze.Value() || _isPaused.Value()) s = 0.f;
  return s;
}

void TimeController::SetTimeScale() {
  const float s = BlendedTimeScale();
  eng::Time::SetTimeScale(s);
  // Scaled from the stored base, not the current step, so repeated calls do not compound: 0.02 at
  // scale 0.25 gives 0.005.
  eng::Time::SetFixedDeltaTime(_fixedDeltaTimeBase * s);
}

void TimeController::SetBreathSloMo(bool on) {
  // Two tweens must not write the same weight. The new one starts from the current value, so a
  // reversal halfway does not jump.
  _breath.Kill();
  _breath = EaseTo(_breath_t, on ? 1.f : 0.f, _timeConfig->BreathHoldTweenDuration, _timeConfig->BreathHoldTweenEase)
                .OnComplete([this] { _breath = {}; });
}

void TimeController::ResetBreathSloMo() {
  _breath.Kill();
  _breath = {};
  _breath_t.SetValue(0.f);
}

void TimeController::StartExplosionSloMo() {
  const TimeConfig& c = *_timeConfig;
  _explosion.Kill();
  // The weight stays at 1 while the first tween moves the scale from ExplosionTimeScale1 to
  // ExplosionTimeScale2; the second then fades the weight to 0, which gives control back to zoom
  // and breath.
  _explosion_t.SetValue(1.f);
  _explosionTimeScale.SetValue(c.ExplosionTimeScale1);
  _explosion = eng::tween::MakeSequence();
  _explosion.AppendInterval(c.ExplosionTimeScale1Duration)
      .Append(EaseTo(_explosionTimeScale, c.ExplosionTimeScale2, c.ExplosionTimeScale1TweenDuration, c.ExplosionTimeScale1TweenEase))
      .AppendInterval(c.ExplosionTimeScale2Duration)
      .Append(EaseTo(_explosion_t, 0.f, c.ExplosionTimeScale2TweenDuration, c.ExplosionTimeScale2TweenEase));
  _explosion.SetClock(eng::TweenClock::Real);
  _explosion.OnComplete([this] { _explosion = {}; });
}

}  // namespace game
