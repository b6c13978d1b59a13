/*
 * Advances tweens and sequences once per frame, from Tick through Advance to either AdvanceValue,
 * which writes through the driver, or AdvanceSequence, which moves a playhead and drives the
 * children through Pass. Both use Locate to turn time played into a loop and a progress, and both
 * end in FinishPass, which fires the callbacks. User code runs inside these steps and may kill the
 * record in hand, which is why Killed is tested again between them. Killing only marks a record;
 * Collect resets it after the pass, so references held during the pass stay valid.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {
// Ids only count up from 1, so 0 can mean no tween, and an old handle does not match a slot that
// has been reused.
uint64_t g_nextTweenId = 0;

// A run of float frame times lands a hair short of an authored duration; this much short
// of the end counts as the end.
constexpr double kTimeSlack = 1e-5;
// More loops than this in one pass (a tiny duration) skip ahead instead of replaying each.
constexpr int kMaxLoopsPerPass = 1000;

struct LoopPosition {
  int Loop;
  float T;  // progress inside that loop, 0..1
  bool Done;
};

LoopPosition Locate(double played, float duration, int loops) {
  const bool endless = loops < 0;
  const int plays = loops == 0 ? 1 : loops;
  // Nothing to play: at the end at once (endless loops of nothing would never end).
  if (duration <= 0.f) return {endless ? 0 : plays - 1, 1.f, true};
  const double d = duration;
  if (!endless && played >= d * plays - kTimeSlack) return {plays - 1, 1.f, true};
  double q = played / d;
  double loop = std::floor(q);
  // Landing just short of a loop boundary counts as the boundary, as at the end.
  if ((loop + 1.0) * d - played <= kTimeSlack) loop += 1.0;
  // Keeps the cast to int in range when a tiny duration gives a huge count. The clamp below also
  // covers a loop rounded up above, where played - loop * d is slightly negative.
  loop = std::min(loop, 2.0e9);
  const float t = static_cast<float>(std::clamp((played - loop * d) / d, 0.0, 1.0));
  return {static_cast<int>(loop), t, false};
}
}  // namespace

TweenManager::TweenManager(Engine& engine) : _engine(engine) {
  _hook = engine.AddHook(FramePhase::Tweens, [this] { Tick(); });
}

TweenManager::~TweenManager() { _engine.RemoveHook(_hook); }

TweenManager::Record& TweenManager::Allocate(uint32_t& slot) {
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<uint32_t>(_slots.size());
    _slots.push_back(std::make_unique<Record>());
  }
  Record& r = *_slots[slot];
  r = Record{};
  r.Id = ++g_nextTweenId;
  r.CreatedPass = _pass;
  _order.push_back(slot);
  return r;
}

Tween TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration, const Object* target) {
  uint32_t slot;
  Record& r = Allocate(slot);
  r.Driver = std::move(driver);
  r.Duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
  r.Target = target;
  return Tween(slot, r.Id);
}

Sequence TweenManager::CreateSequence() {
  uint32_t slot;
  Record& r = Allocate(slot);
  r.IsSequence = true;
  r.EaseType = Ease::Linear;
  return Sequence(slot, r.Id);
}

TweenManager::Record* TweenManager::Find(uint32_t slot, uint64_t id) {
  if (id == 0 || slot >= _slots.size()) return nullptr;
  Record* r = _slots[slot].get();
  return r->Id == id && !r->Killed ? r : nullptr;
}

const TweenManager::Record* TweenManager::Find(uint32_t slot, uint64_t id) const {
  return const_cast<TweenManager*>(this)->Find(slot, id);
}

TweenManager::Record* TweenManager::FindChild(const Item& item) { return item.Id ? Find(item.Slot, item.Id) : nullptr; }

float TweenManager::Eased(const Record& r, float t) const {
  return r.Curve ? EaseValue(*r.Curve, t) : EaseValue(r.EaseType, t, r.EaseParam);
}

// --- Advancing -----------------------------------------------------------------------
namespace {
// Runs a callback held in `slot` so that the callback may replace itself (or set up its
// tween anew) while it runs: moved out for the call, put back unless replaced meanwhile.
void CallHeld(std::function<void()>& slot) {
  if (!slot) return;
  std::function<void()> fn = std::move(slot);
  slot = nullptr;
  fn();
  if (!slot) slot = std::move(fn);
}
}  // namespace

void TweenManager::CallUpdate(Record& r) { CallHeld(r.UpdateFn); }
void TweenManager::CallComplete(Record& r) { CallHeld(r.CompleteFn); }

void TweenManager::Advance(Record& r, double elapsed) {
  r.Elapsed = std::max(0.0, elapsed);
  // Elapsed counts the delay: delay 0.5 and elapsed 0.7 give 0.2 played. The start value is
  // captured only once played reaches 0.
  double played = r.Elapsed - r.Delay;
  if (played < 0.0) {
    if (!r.Started) return;
    played = 0.0;  // moved back into the delay: hold the start values
  }
  if (!r.Started) {
    r.Started = true;
    if (r.Driver && !r.Driver->Capture(r.Relative)) {
      KillRecord(r, false);
      return;
    }
  }
  if (r.IsSequence)
    AdvanceSequence(r, played);
  else
    AdvanceValue(r, played);
}

// After a tween or sequence moved: loops counted, update called, completion fired once.
void TweenManager::FinishPass(Record& r, bool done, int loop) {
  r.CompletedLoops = done ? (r.Loops < 0 ? loop + 1 : std::max(1, r.Loops)) : loop;
  CallUpdate(r);
  if (r.Killed) return;
  if (!done) {
    // Moving back from the end re-arms completion, so it fires again the next time the end is
    // reached.
    r.Complete = r.CompleteFired = false;
    return;
  }
  r.Complete = true;
  if (!r.CompleteFired) {
    r.CompleteFired = true;
    CallComplete(r);
  }
}

void TweenManager::AdvanceValue(Record& r, double played) {
  const LoopPosition p = Locate(played, r.Duration, r.Loops);
  // Odd yoyo plays run backwards: with duration 1 and 1.25 played, loop 1 at 0.25 becomes t =
  // 0.75. The flip comes before easing, so the way back retraces the way out.
  const bool backwards = r.Loop == LoopType::Yoyo && (p.Loop % 2) == 1;
  const float t = backwards ? 1.f - p.T : p.T;
  const int increments = r.Loop == LoopType::Incremental ? p.Loop : 0;
  if (r.Driver && !r.Driver->Apply(Eased(r, t), increments)) {
    KillRecord(r, false);
    return;
  }
  FinishPass(r, p.Done, p.Loop);
}

void TweenManager::AdvanceSequence(Record& r, double played) {
  const float d = r.Duration;
  const bool yoyo = r.Loop == LoopType::Yoyo;
  const LoopPosition p = Locate(played, d, r.Loops);
  const auto headOf = [d, yoyo](int loop, float t) { return yoyo && (loop % 2) == 1 ? d - t * d : t * d; };
  const float target = headOf(p.Loop, p.T);

  if (p.Loop < r.HeadLoop) {  // moved back across loops: play up again from the very start
    RewindChildren(r);
    r.HeadLoop = 0;
    r.Head = -1.f;
  }
  // From loop 0 to 5001 the step is 4999 & ~1 = 4998, which leaves three loops to replay. An odd
  // step would swap forward and backward plays.
  if (p.Loop - r.HeadLoop > kMaxLoopsPerPass) r.HeadLoop += (p.Loop - r.HeadLoop - 2) & ~1;  // keep the yoyo parity
  // Each loop passed in this step is played to its own end first, so its children finish and its
  // callbacks fire. A yoyo turns where it stands; other loop types rewind the children and start
  // at -1, just before an item at time 0.
  while (r.HeadLoop < p.Loop) {
    const bool backwards = yoyo && (r.HeadLoop % 2) == 1;
    const float end = backwards ? 0.f : d;
    Pass(r, r.Head, end, true);
    if (r.Killed) return;
    if (yoyo) {
      r.Head = end;
    } else {
      RewindChildren(r);
      r.Head = -1.f;
    }
    ++r.HeadLoop;
  }
  Pass(r, r.Head, target, true);
  if (r.Killed) return;
  r.Head = target;

  FinishPass(r, p.Done, p.Loop);
}

void TweenManager::Pass(Record& seq, float from, float to, bool fireCallbacks) {
  if (to == from) return;
  auto& items = seq.Items;  // fixed once the sequence has started
  const auto drive = [this](const Item& it, float head) {
    Record* c = FindChild(it);
    if (!c) return;
    // Tick leaves children to their sequence, so their links are checked here.
    if (c->HasLink && !c->Link.Get()) {
      KillRecord(*c, false);
      return;
    }
    // Clamping lands a child exactly on its end when the playhead jumps past it: start 1, span 0.5
    // and head 2 give 0.5, not 1.
    Advance(*c, std::clamp(head - it.Start, 0.f, it.Span));
  };
  if (to > from) {
    // Forward: in timeline order, so a later tween of the same value has the last word.
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& it = items[i];
      if (it.Id == 0) {
        // The range leaves out from and takes in to, so a callback at 1.0 fires on the step 0.5 to
        // 1.0 and not again on 1.0 to 1.5. The backward test mirrors this, so a callback at a yoyo
        // turn fires once.
        if (fireCallbacks && it.Callback && from < it.Start && it.Start <= to) it.Callback();
      } else if (it.Start <= to && it.Start + it.Span >= from) {
        drive(it, to);
      }
      if (seq.Killed) return;
    }
  } else {
    for (size_t i = items.size(); i-- > 0;) {
      const Item& it = items[i];
      if (it.Id == 0) {
        if (fireCallbacks && it.Callback && to <= it.Start && it.Start < from) it.Callback();
      } else if (it.Start <= from && it.Start + it.Span >= to) {
        drive(it, to);
      }
      if (seq.Killed) return;
    }
  }
}

// Started stays set, so a replay uses the start value captured the first time instead of reading
// it again. A tween that never started has nothing to write back.
void TweenManager::ResetToStart(Record& r) {
  if (r.Started) {
    if (r.IsSequence) {
      RewindChildren(r);
      r.Head = -1.f;
      r.HeadLoop = 0;
    } else if (r.Driver && !r.Driver->Apply(Eased(r, 0.f), 0)) {
      KillRecord(r, false);
      return;
    }
  }
  r.Elapsed = 0.0;
  r.CompletedLoops = 0;
  r.Complete = r.CompleteFired = false;
}

void TweenManager::RewindChildren(Record& seq) {
  // Latest first, so the earliest tween of a value leaves its start value behind.
  for (size_t i = seq.Items.size(); i-- > 0;) {
    if (Record* c = FindChild(seq.Items[i])) ResetToStart(*c);
    if (seq.Killed) return;
  }
}

// --- Ending ---------------------------------------------------------------------------
void TweenManager::CompleteNow(Record& r) {
  if (r.Killed) return;
  if (r.Loops < 0) {
    // An endless tween completes the play it is in.
    if (!r.Started) Advance(r, r.Delay);
    if (r.Killed) return;
    // With 3 plays completed, Loops becomes 4, so the total below ends the fourth play.
    r.Loops = r.CompletedLoops + 1;
  }
  const double total = static_cast<double>(r.Duration) * std::max(1, r.Loops);
  Advance(r, r.Delay + total);
}

void TweenManager::KillRecord(Record& r, bool complete) {
  if (r.Killed) return;
  if (complete) CompleteNow(r);
  if (r.Killed) return;
  // Marked before the children and KillFn are handled, so a kill of this record made from a
  // callback returns at once.
  r.Killed = true;
  _anyKilled = true;
  if (r.IsSequence)
    for (const Item& it : r.Items)
      if (Record* c = FindChild(it)) KillRecord(*c, false);
  if (r.KillFn) {
    auto fn = std::move(r.KillFn);
    r.KillFn = nullptr;
    fn();
  }
}

void TweenManager::Rewind(Record& r, bool pause) {
  ResetToStart(r);
  r.Paused = pause;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  for (size_t i = 0; i < _order.size(); ++i) {
    Record& r = *_slots[_order[i]];
    if (r.Id == 0 || r.Killed || r.ParentId != 0) continue;
    KillRecord(r, complete);
    ++n;
  }
  return n;
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  for (size_t i = 0; i < _slots.size(); ++i) {
    Record& r = *_slots[i];
    if (r.Id == 0 || r.Killed) continue;
    if (r.Target != target && !(r.HasLink && r.Link.Get() == target)) continue;
    // Only tweens that run on their own are completed; a matching child is killed where it is,
    // though it is counted too.
    KillRecord(r, complete && r.ParentId == 0);
    ++n;
  }
  return n;
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (const uint32_t slot : _order) {
    const Record& r = *_slots[slot];
    if (r.Id != 0 && !r.Killed && r.ParentId == 0) ++n;
  }
  return n;
}

// --- Sequences ------------------------------------------------------------------------
void TweenManager::Insert(Record& seq, float time, Tween child, bool join) {
  Record* c = Find(child._slot, child._id);
  const char* refusal = nullptr;
  if (!c)
    refusal = "the tween has already ended";
  else if (c == &seq)
    refusal = "a sequence cannot hold itself";
  else if (c->ParentId != 0)
    refusal = "the tween is already in a sequence";
  else if (c->Started)
    refusal = "the tween has already started";
  else if (seq.Started)
    refusal = "the sequence has already started";
  if (refusal) {
    Log::Warningf("Tween", "not added to the sequence: {}", refusal);
    return;
  }
  if (c->Loops < 0) {
    Log::Warning("Tween", "an endless tween inside a sequence plays once");
    c->Loops = 1;
  }
  const float start = join ? seq.LastStart : std::max(0.f, time);
  Item item;
  item.Start = start;
  // Span covers the delay and all plays: delay 0.5, duration 1 and 2 loops give 2.5. These are
  // read once here, so set them on the child before adding it.
  item.Span = c->Delay + c->Duration * std::max(1, c->Loops);
  item.Slot = child._slot;
  item.Id = child._id;
  // From here Tick, KillAll and ActiveCount pass over the child.
  c->ParentId = seq.Id;
  // upper_bound places the item after others with the same start, so on a forward pass equal
  // starts run in the order they were added.
  const auto at = std::upper_bound(seq.Items.begin(), seq.Items.end(), start, [](float t, const Item& i) { return t < i.Start; });
  seq.Items.insert(at, std::move(item));
  seq.LastStart = start;
  seq.Duration = std::max(seq.Duration, start + c->Delay + c->Duration * std::max(1, c->Loops));
}

void TweenManager::InsertCallback(Record& seq, float time, std::function<void()> fn) {
  if (seq.Started) {
    Log::Warning("Tween", "callback not added: the sequence has already started");
    return;
  }
  Item item;
  item.Start = std::max(0.f, time);
  item.Callback = std::move(fn);
  const auto at =
      std::upper_bound(seq.Items.begin(), seq.Items.end(), item.Start, [](float t, const Item& i) { return t < i.Start; });
  seq.Items.insert(at, std::move(item));
  // A callback after the last tween lengthens the sequence, so the playhead gets to it. LastStart
  // is untouched, so a later join still lines up with the last tween.
  seq.Duration = std::max(seq.Duration, std::max(0.f, time));
}

// --- The pass -------------------------------------------------------------------------
void TweenManager::Tick() {
  ++_pass;
  _ticking = true;
  const TimeState& clock = _engine.Clock();
  const double scaled = clock.DeltaTime;
  const double real = clock.UnscaledDeltaTime;
  const size_t n = _order.size();  // tweens made during the pass are skipped by CreatedPass too
  for (size_t i = 0; i < n; ++i) {
    // Records are held by pointer, so r survives callbacks that add tweens and grow _slots or
    // _order.
    Record& r = *_slots[_order[i]];
    if (r.Id == 0 || r.Killed || r.ParentId != 0 || r.Paused || r.Complete || r.CreatedPass == _pass) continue;
    if (r.HasLink && !r.Link.Get()) {
      KillRecord(r, false);
      continue;
    }
    Advance(r, r.Elapsed + (r.Clock == TweenClock::Real ? real : scaled));
    if (!r.Killed && r.Complete && r.AutoKill) KillRecord(r, false);
  }
  _ticking = false;
  Collect();
}

void TweenManager::Collect() {
  if (!_anyKilled) return;
  _anyKilled = false;
  for (uint32_t slot = 0; slot < _slots.size(); ++slot) {
    Record& r = *_slots[slot];
    if (r.Id == 0 || !r.Killed) continue;
    r = Record{};
    _free.push_back(slot);
  }
  // Must run before a freed slot is handed out again, or the slot would stand in _order twice and
  // advance twice per pass.
  std::erase_if(_order, [this](uint32_t slot) { return _slots[slot]->Id == 0; });
}

}  // namespace eng
