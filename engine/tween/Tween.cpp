/*
 * Forwards handle calls to the record the manager keeps for a tween. Queries and set-up calls read
 * or write the record directly, while killing, completing, rewinding and adding to a timeline go
 * to the manager, which has more to do than change a field. Several controls check for a parent
 * first, because a tween inside a sequence is driven by that sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace eng {
namespace {
// Null when no engine runs or it has no tween manager, so handles can still be used during
// shutdown.
TweenManager* Manager() { return Engine::Exists() ? Engine::Get().FindSubsystem<TweenManager>() : nullptr; }
}  // namespace

// Every handle call resolves the record afresh; a dead handle finds nothing and does nothing.
#define ENG_TWEEN_RECORD(ret)                  \
  TweenManager* m = Manager();                 \
  auto* r = m ? m->Find(_slot, _id) : nullptr; \
  if (!r) return ret

bool Tween::IsAlive() const {
  ENG_TWEEN_RECORD(false);
  return true;
}

bool Tween::IsPlaying() const {
  ENG_TWEEN_RECORD(false);
  // A complete tween kept alive is not playing, though it is not paused either.
  return !r->Paused && !r->Complete;
}

bool Tween::IsPaused() const {
  ENG_TWEEN_RECORD(false);
  return r->Paused;
}

bool Tween::IsComplete() const {
  ENG_TWEEN_RECORD(false);
  return r->Complete;
}

float Tween::Duration() const {
  ENG_TWEEN_RECORD(0.f);
  return r->Duration;
}

float Tween::Elapsed() const {
  ENG_TWEEN_RECORD(0.f);
  return static_cast<float>(r->Elapsed);
}

int Tween::CompletedLoops() const {
  ENG_TWEEN_RECORD(0);
  return r->CompletedLoops;
}

Tween& Tween::SetEase(Ease ease, float overshootOrPeriod) {
  ENG_TWEEN_RECORD(*this);
  r->EaseType = ease;
  r->EaseParam = overshootOrPeriod;
  // A formula ease drops the stored curve; passing Ease::Curve here keeps whatever curve was set
  // before.
  if (ease != Ease::Curve) r->Curve.reset();
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  ENG_TWEEN_RECORD(*this);
  r->EaseType = Ease::Curve;
  // Takes its own copy, so the caller may change or destroy the curve afterwards.
  r->Curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  ENG_TWEEN_RECORD(*this);
  // Any negative count becomes -1, and 0 becomes 1, so a tween plays at least once.
  r->Loops = loops < 0 ? -1 : std::max(1, loops);
  r->Loop = type;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  ENG_TWEEN_RECORD(*this);
  // Negative, infinite and NaN delays all become 0.
  r->Delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  ENG_TWEEN_RECORD(*this);
  r->Relative = relative;
  return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
  ENG_TWEEN_RECORD(*this);
  r->Clock = clock;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  ENG_TWEEN_RECORD(*this);
  r->AutoKill = autoKill;
  return *this;
}

Tween& Tween::SetLink(Object* target) {
  ENG_TWEEN_RECORD(*this);
  // An emptied Link looks the same whether no target was set or the target was destroyed; the flag
  // tells the two apart. Passing null removes the link.
  r->HasLink = target != nullptr;
  r->Link.Reset(target);
  return *this;
}

// Holds one callback, as OnComplete and OnKill do: a second call replaces the first.
Tween& Tween::OnUpdate(std::function<void()> fn) {
  ENG_TWEEN_RECORD(*this);
  r->UpdateFn = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  ENG_TWEEN_RECORD(*this);
  r->CompleteFn = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  ENG_TWEEN_RECORD(*this);
  r->KillFn = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) const {
  ENG_TWEEN_RECORD();
  // A tween inside a sequence is killed without completing, even when asked to complete.
  m->KillRecord(*r, complete && r->ParentId == 0);
}

void Tween::Complete() const {
  ENG_TWEEN_RECORD();
  if (r->ParentId != 0) return;  // a sequence's tween follows its sequence
  m->CompleteNow(*r);
  // OnComplete may already have killed the tween, so Killed is read again before the auto-kill.
  if (!r->Killed && r->AutoKill) m->KillRecord(*r, false);
}

void Tween::Pause() const {
  ENG_TWEEN_RECORD();
  r->Paused = true;
}

void Tween::Play() const {
  ENG_TWEEN_RECORD();
  r->Paused = false;
}

void Tween::Rewind() const {
  ENG_TWEEN_RECORD();
  // The flag is the paused state to end up in: true here, false in Restart.
  if (r->ParentId == 0) m->Rewind(*r, true);
}

void Tween::Restart() const {
  ENG_TWEEN_RECORD();
  if (r->ParentId == 0) m->Rewind(*r, false);
}

Sequence& Sequence::Append(Tween tween) {
  ENG_TWEEN_RECORD(*this);
  // The current duration is the end of the timeline, so the tween starts there.
  m->Insert(*r, r->Duration, tween, false);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  ENG_TWEEN_RECORD(*this);
  m->Insert(*r, r->LastStart, tween, true);
  return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
  ENG_TWEEN_RECORD(*this);
  m->Insert(*r, time, tween, false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  ENG_TWEEN_RECORD(*this);
  if (r->Started) return *this;
  // Lengthens the timeline without adding an item: from 0.5, an interval of 0.25 makes the next
  // Append start at 0.75. LastStart is untouched, so a Join after it still lines up with the item
  // before the interval. Zero, negative and non-finite lengths are ignored, as is a sequence that
  // has started.
  if (std::isfinite(seconds) && seconds > 0.f) r->Duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  ENG_TWEEN_RECORD(*this);
  // Placed at the end as it stands now; items appended later do not move it.
  m->InsertCallback(*r, r->Duration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  ENG_TWEEN_RECORD(*this);
  m->InsertCallback(*r, time, std::move(fn));
  return *this;
}

#undef ENG_TWEEN_RECORD

}  // namespace eng
