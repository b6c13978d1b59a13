/*
 * Draws the row from fractions of the bar: fills go to images, and markers are placed between the
 * From and To points. Setters skip parts that aren't wired. PlayUpgradeTween runs up to two
 * overlapping flights, each a sequence built by Flight: a delay from the row's order, the light's
 * run, then the burst with a shake. OnCreate must record the pivot's rest position first, because
 * the shake is measured from it and returns to it.
 */
#include "game/ui/UiUpgradeView.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UiTweenEase.h"

namespace game {

namespace {
void ShowRowPart(const eng::Handle<eng::GameObject>& h, bool on) {
  if (eng::GameObject* go = h.Get()) go->SetActive(on);
}
void FillBar(const eng::Handle<eng::Image>& h, float f) {
  if (eng::Image* image = h.Get()) image->FillAmount = f;
}
void PlaceMarkerX(const eng::Handle<eng::RectTransform>& h, float x) {
  if (eng::RectTransform* r = h.Get()) r->AnchoredPosition.x = x;
}
}  // namespace

void UiUpgradeView::OnCreate() {
  // Taken before any shake can move the pivot.
  if (eng::RectTransform* pivot = ShakePivot.Get()) _shakeRest = pivot->AnchoredPosition;
  // Trails and bursts start hidden; Flight switches them on when their turn comes.
  for (const auto* h : {&ParticleTrail1, &ParticleTrail2, &ParticleExplo1, &ParticleExplo2})
    if (eng::RectTransform* r = h->Get()) r->GetGameObject()->SetActive(false);
}

// Stops both flights so that none goes on moving parts of a disabled row.
void UiUpgradeView::OnDisable() {
  _particleSequence1.Kill();
  _particleSequence2.Kill();
}

float UiUpgradeView::BarLength() const {
  const eng::RectTransform* from = From.Get();
  const eng::RectTransform* to = To.Get();
  // With either end missing the length is 0, so the markers gather at the origin.
  return from && to ? to->AnchoredPosition.x - from->AnchoredPosition.x : 0.f;
}

void UiUpgradeView::SetCurrentValue(const std::string& text) {
  if (eng::Text* t = CurrentLevelText.Get()) t->Content = text;
}

void UiUpgradeView::SetCurLevelFill(float fill) { FillBar(CurLevelFill, fill); }

void UiUpgradeView::SetIncreaseFill(float fill) {
  const eng::RectTransform* from = From.Get();
  // With From at -100 and To at 100, a fill of 0.25 puts the marker at -50.
  PlaceMarkerX(Green, (from ? from->AnchoredPosition.x : 0.f) + BarLength() * fill);
  FillBar(IncrementFill, fill);
}

// At most one of the two shows; when inactive both are hidden, whatever the direction.
void UiUpgradeView::SetBarsActive(bool isActive, bool isIncrease) {
  ShowRowPart(Increment, isActive && isIncrease);
  ShowRowPart(Decrement, isActive && !isIncrease);
}

void UiUpgradeView::SetDecreaseFill(float cur01, float next01) {
  const eng::RectTransform* from = From.Get();
  const float origin = from ? from->AnchoredPosition.x : 0.f;
  const float d = BarLength();
  PlaceMarkerX(RedMain, origin + d * cur01);
  PlaceMarkerX(Red, origin + d * next01);
  // Only the difference is filled, so the image must also be moved to where the loss starts. From
  // an origin of 0 and a length of 200, going from 0.5 to 0.4 fills 0.1 and puts the image at x
  // 80.
  FillBar(DecrementFill, std::fabs(next01 - cur01));
  // The lost stretch runs from the next value up to the current one.
  if (eng::Image* bar = DecrementFill.Get())
    if (auto* r = bar->GetComponent<eng::RectTransform>()) r->AnchoredPosition.x = origin + d * std::min(cur01, next01);
}

void UiUpgradeView::SetUpgradeState(EArsenalUpgradeState state) {
  // Complete keeps the normal look and adds its own mark, whereas Warning replaces it.
  ShowRowPart(Normal, state == EArsenalUpgradeState::Normal || state == EArsenalUpgradeState::Complete);
  ShowRowPart(Warning, state == EArsenalUpgradeState::Warning);
  ShowRowPart(ProposedWarn, state == EArsenalUpgradeState::Warning);
  ShowRowPart(ProposedComplete, state == EArsenalUpgradeState::Complete);
  if (eng::Text* t = ProposedVal.Get()) {
    t->GetGameObject()->SetActive(state == EArsenalUpgradeState::Warning || state == EArsenalUpgradeState::Complete);
    t->Tint = state == EArsenalUpgradeState::Complete ? CompleteColor : WarnColor;
  }
}

void UiUpgradeView::SetProposedValue(int value) {
  if (eng::Text* t = ProposedVal.Get()) t->Content = std::to_string(value);
}

void UiUpgradeView::SetComparisonActive(bool active) { ShowRowPart(Comparisons, active); }

// Builds one flight on the real clock. With order 2 and the default timings the light leaves at
// 0.25 s and arrives at 0.65 s, and the shake ends at 0.9 s.
eng::Sequence UiUpgradeView::Flight(eng::Handle<eng::RectTransform> trail, eng::Handle<eng::RectTransform> burst, int slot) {
  const eng::RectTransform* from = From.Get();
  const float start = from ? from->AnchoredPosition.x : 0.f;
  const float end = start + BarLength();
  // A larger multiplier shortens the wait between rows; zero or less means no wait.
  const float delay = TweenDelayMpl > 0.f ? static_cast<float>(_order) / TweenDelayMpl : 0.f;
  // The tween writes through this reference after the function returns, so it must refer to a
  // member, not a local. Each slot has its own, which lets two lights run at different positions.
  float& x = _flight[slot];
  x = start;
  if (eng::RectTransform* t = trail.Get()) {
    t->AnchoredPosition.x = start;
    // Switched on now and not after the delay, so the light waits at the start of the bar.
    t->GetGameObject()->SetActive(true);  // the trail's particles start afresh with the flight
  }
  // The callbacks keep the handle and look the object up again each time, so a light that has gone
  // is skipped.
  eng::Tween fly = eng::tween::To(x, end, UpgradeTweenDur).OnUpdate([trail, &x] {
    if (eng::RectTransform* t = trail.Get()) t->AnchoredPosition.x = x;
  });
  SetTweenEase(fly, UpgradeTweenEase);
  _shake = 0.f;
  eng::Tween shake = eng::tween::To(_shake, 1.f, ShakeTweenDur).SetEase(eng::Ease::Linear).OnUpdate([this] {
    eng::RectTransform* pivot = ShakePivot.Get();
    if (!pivot) return;
    // A jitter that fades out, about Vibrato swings over the shake.
    const float fade = 1.f - _shake;
    // A vibrato of 10 gives ten half waves, or five full swings. At a quarter of the shake the
    // sine is 1 and the fade 0.75, so a strength of 6 moves the pivot 4.5 units.
    const float swing = std::sin(_shake * static_cast<float>(ShakeTweenVibrato) * eng::kPi);
    // The direction is drawn anew on each update. With random values from 0 to 1, a randomness of
    // 90 keeps it within 45 degrees of horizontal.
    const float turn = ShakeTweenRandomness * eng::kDeg2Rad * (eng::Random::Value() - 0.5f);
    pivot->AnchoredPosition = _shakeRest + eng::Vec2(std::cos(turn), std::sin(turn)) * (ShakeTweenStrength * fade * swing);
  }).OnComplete([this] {
    // Puts the pivot exactly at rest, so no offset is left for later shakes.
    if (eng::RectTransform* pivot = ShakePivot.Get()) pivot->AnchoredPosition = _shakeRest;
  });
  eng::Sequence s = eng::tween::MakeSequence();
  s.Insert(delay, fly);
  // The light goes out at the moment the burst appears, and the shake starts at that same time.
  s.InsertCallback(delay + UpgradeTweenDur, [trail, burst] {
    if (eng::RectTransform* t = trail.Get()) t->GetGameObject()->SetActive(false);
    if (eng::RectTransform* b = burst.Get()) b->GetGameObject()->SetActive(true);
  });
  s.Insert(delay + UpgradeTweenDur, shake);
  // Appended last, so the burst stays until the shake is over.
  s.AppendCallback([burst] {
    if (eng::RectTransform* b = burst.Get()) b->GetGameObject()->SetActive(false);
  });
  // The link ties the sequence to this object, whose members the callbacks use.
  s.SetClock(eng::TweenClock::Real).SetLink(GetGameObject());
  return s;
}

// Takes the first free slot. A third upgrade while both are busy cuts the first flight short and
// restarts it, leaving the second to finish.
void UiUpgradeView::PlayUpgradeTween() {
  if (!_particleSequence1.IsAlive()) {
    _particleSequence1 = Flight(ParticleTrail1, ParticleExplo1, 0);
  } else if (!_particleSequence2.IsAlive()) {
    _particleSequence2 = Flight(ParticleTrail2, ParticleExplo2, 1);
  } else {
    _particleSequence1.Kill();
    _particleSequence1 = Flight(ParticleTrail1, ParticleExplo1, 0);
  }
}

// Durations, strengths and colours are exposed here too, so the defaults in the class may be
// replaced by authored values.
void UiUpgradeView::Describe(eng::Fields& f) {
  f.Field("_name", Name);
  f.Field("_currentLevelText", CurrentLevelText);
  f.Field("_curLevelFill", CurLevelFill);
  f.Field("_incrementFill", IncrementFill);
  f.Field("_decrementFill", DecrementFill);
  f.Field("_increment", Increment);
  f.Field("_decrement", Decrement);
  f.Field("_green", Green);
  f.Field("_red", Red);
  f.Field("_redMain", RedMain);
  f.Field("_from", From);
  f.Field("_to", To);
  f.Field("_normal", Normal);
  f.Field("_warning", Warning);
  f.Field("_proposedWarn", ProposedWarn);
  f.Field("_proposedComplete", ProposedComplete);
  f.Field("_comparisons", Comparisons);
  f.Field("_proposedVal", ProposedVal);
  f.Field("_warnColor", WarnColor);
  f.Field("_completeColor", CompleteColor);
  f.Field("_particleTrail1", ParticleTrail1);
  f.Field("_particleTrail2", ParticleTrail2);
  f.Field("_particleExplo1", ParticleExplo1);
  f.Field("_particleExplo2", ParticleExplo2);
  f.Field("_shakePivot", ShakePivot);
  f.Field("_upgradeTweenDur", UpgradeTweenDur);
  f.Field("_tweenDelayMpl", TweenDelayMpl);
  f.Field("_upgradeTweenEase", UpgradeTweenEase);
  f.Field("_shakeTweenDur", ShakeTweenDur);
  f.Field("_shakeTweenStrength", ShakeTweenStrength);
  f.Field("_shakeTweenVibrato", ShakeTweenVibrato);
  f.Field("_shakeTweenRandomness", ShakeTweenRandomness);
}

}  // namespace game
