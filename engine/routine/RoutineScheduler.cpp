/*
 * Runs coroutines across frames from a table of reusable slots. Launch gives a coroutine a slot
 * and a unique id and resumes it at once; its co_await comes back through Arm or StartNested,
 * which record the wait, and Tick resumes it once that is met. Ending has two steps: Kill marks an
 * entry dead and queues it, and Reap destroys the queued frames when no coroutine is being
 * resumed. Resuming can launch routines and move the table, so entries are looked up again by slot
 * afterwards.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
uint64_t g_nextRoutineId = 0;

// Clock sums of float frame times land a hair short of an authored duration.
constexpr double kClockSlack = 1e-6;

bool OwnerLive(const Component* c) {
  if (!c || c->IsDestroying()) return false;
  const GameObject* go = c->GetGameObject();
  return go && go->IsActiveInHierarchy();
}
}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : _engine(engine) {
  _hook = engine.AddHook(FramePhase::Routines, [this] { Tick(); });
  _listener = engine.AddDisableListener([this](Component* c) { OnComponentDisabled(c); });
}

RoutineScheduler::~RoutineScheduler() {
  _engine.RemoveHook(_hook);
  _engine.RemoveDisableListener(_listener);
  for (uint32_t slot = 0; slot < _entries.size(); ++slot)
    if (_entries[slot].Id != 0) Kill(slot);
  Reap();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.IsValid()) return {};
  if (!owner) {
    Log::Error("Routine", "StartRoutine needs an owner component");
    return {};
  }
  if (!OwnerLive(owner)) {
    Log::Errorf("Routine", "cannot start a routine on '{}': its object is inactive or being destroyed", owner->GetName());
    return {};
  }
  // The table owns the frame from here; on the refusals above, the Routine parameter still holds
  // it and destroys it unrun.
  return Launch(routine.Release(), OwnerKind::Component, owner, 0);
}

RoutineHandle RoutineScheduler::StartForRunner(uint64_t runnerId, Routine routine) {
  if (!routine.IsValid()) return {};
  return Launch(routine.Release(), OwnerKind::Runner, nullptr, runnerId);
}

uint32_t RoutineScheduler::AllocateSlot() {
  if (!_free.empty()) {
    const uint32_t slot = _free.back();
    _free.pop_back();
    return slot;
  }
  _entries.emplace_back();
  return static_cast<uint32_t>(_entries.size() - 1);
}

RoutineHandle RoutineScheduler::Launch(Routine::CoroHandle coro, OwnerKind kind, Component* owner, uint64_t runnerId) {
  const uint32_t slot = AllocateSlot();
  const uint64_t id = ++g_nextRoutineId;
  Entry& e = _entries[slot];
  e = Entry{};
  e.Coro = coro;
  e.Id = id;
  e.Owner = kind;
  e.OwnerHandle.Reset(owner);
  // Serves as the key into _ownerCounts, so Kill can lower the count even when OwnerHandle no
  // longer yields the owner.
  e.OwnerRaw = owner;
  e.RunnerId = runnerId;
  // Set before the first resume, because the awaiters read both from the promise.
  coro.promise().Scheduler = this;
  coro.promise().Slot = slot;
  // The id goes along because a slot can be reused before Tick prunes this list; a stale pair then
  // fails IsLive.
  _order.emplace_back(slot, id);
  ++_running;
  if (kind == OwnerKind::Component) ++_ownerCounts[owner];
  Resume(slot);
  return RoutineHandle(slot, id);
}

void RoutineScheduler::Resume(uint32_t slot) {
  Routine::CoroHandle coro;
  {
    Entry& e = _entries[slot];
    e.Armed = false;
    e.Running = true;
    // A parent resumes after its nested child has ended, so the link to that child is dropped
    // here.
    e.ChildId = 0;
    e.Pending._predicate = nullptr;
    coro = e.Coro;
  }
  ++_depth;
  coro.resume();  // may start routines, so _entries may move
  --_depth;
  // Still this routine's entry: Reap does nothing while _depth is above zero, so the slot cannot
  // have been recycled, even if the routine stopped itself.
  Entry& e = _entries[slot];
  e.Running = false;
  if (!e.Dead && coro.done()) Kill(slot);
  Reap();
}

void RoutineScheduler::Arm(uint32_t slot, Wait wait) {
  if (slot >= _entries.size()) return;
  Entry& e = _entries[slot];
  if (e.Dead || e.Id == 0) return;
  const TimeState& clock = _engine.Clock();
  // Between frames (a test, a loader) counts as the frame that just ended.
  e.ArmedFrame = _engine.InFrame() ? clock.FrameCount : clock.FrameCount - 1;
  switch (wait._kind) {
    case WaitKind::Frames:
      // Armed in frame 10 for 3 frames, it is due in frame 13; a count below 1 becomes 1.
      e.ResumeFrame = e.ArmedFrame + (wait._frames < 1 ? 1 : wait._frames);
      break;
    case WaitKind::ScaledSeconds:
      e.Until = clock.Time + wait._seconds;
      break;
    case WaitKind::RealSeconds:
      e.Until = clock.UnscaledTime + wait._seconds;
      break;
    case WaitKind::Until:
    case WaitKind::Routine:
      break;
  }
  e.Pending = std::move(wait);
  e.Armed = true;
}

void RoutineScheduler::StartNested(uint32_t parentSlot, Routine::CoroHandle child) {
  if (!child) {
    Arm(parentSlot, NextFrame());
    return;
  }
  if (parentSlot >= _entries.size() || _entries[parentSlot].Dead) {
    child.destroy();  // the parent was stopped before it could wait: the child never runs
    return;
  }
  const Entry& parent = _entries[parentSlot];
  // Copied out because Launch may grow the table and leave the parent reference dangling.
  const OwnerKind kind = parent.Owner;
  Component* owner = parent.OwnerHandle.Get();
  const uint64_t runnerId = parent.RunnerId;
  if (kind == OwnerKind::Component && !owner) {
    child.destroy();
    Kill(parentSlot);
    return;
  }
  const RoutineHandle h = Launch(child, kind, owner, runnerId);
  Entry& p = _entries[parentSlot];
  // The child has already run up to its first co_await inside Launch, and may have stopped its
  // parent there.
  if (p.Dead) return;
  Arm(parentSlot, WaitFor(h));
  if (IsRunning(h)) {
    p.ChildId = h._id;
    p.ChildSlot = h._slot;
  }
}

// Marks a routine and its nested child as ended but destroys no frame, so it can be called on a
// routine that is running now. The frames go in a later Reap.
void RoutineScheduler::Kill(uint32_t slot) {
  Entry& e = _entries[slot];
  if (e.Dead || e.Id == 0) return;
  e.Dead = true;
  e.Armed = false;
  e.Pending._predicate = nullptr;
  --_running;
  if (e.Owner == OwnerKind::Component) {
    auto it = _ownerCounts.find(e.OwnerRaw);
    // Erased at zero, so presence in the map means the owner has live routines.
    if (it != _ownerCounts.end() && --it->second == 0) _ownerCounts.erase(it);
  }
  const uint32_t childSlot = e.ChildSlot;
  const uint64_t childId = e.ChildId;
  // The child goes first: its frame may hold references into the parent's.
  if (childId != 0 && IsLive(childSlot, childId)) Kill(childSlot);
  _graveyard.push_back(slot);
  if (_ticking) _ended.push_back(e.Id);
}

void RoutineScheduler::Reap() {
  // Either a coroutine is on the stack, whose frame must not vanish under it, or an outer Reap is
  // at work. The outermost call empties the graveyard.
  if (_depth > 0) return;
  ++_depth;  // a destructor inside a frame may stop or start routines: no nested reaping
  while (!_graveyard.empty()) {
    std::vector<uint32_t> batch;
    batch.swap(_graveyard);
    for (const uint32_t slot : batch) {
      Routine::CoroHandle coro = _entries[slot].Coro;
      // Taken out of the entry first, since destructors in the frame may launch routines and move
      // the table. The slot joins _free last, so none of those launches can be given it.
      _entries[slot].Coro = {};
      if (coro) coro.destroy();
      _entries[slot] = Entry{};
      _free.push_back(slot);
    }
  }
  --_depth;
}

bool RoutineScheduler::IsLive(uint32_t slot, uint64_t id) const {
  return id != 0 && slot < _entries.size() && _entries[slot].Id == id && !_entries[slot].Dead;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
  if (!IsLive(routine._slot, routine._id)) return;
  Kill(routine._slot);
  Reap();
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (!owner || !_ownerCounts.contains(owner)) return;
  for (uint32_t slot = 0; slot < _entries.size(); ++slot) {
    const Entry& e = _entries[slot];
    if (e.Id != 0 && !e.Dead && e.Owner == OwnerKind::Component && e.OwnerRaw == owner) Kill(slot);
  }
  Reap();
}

void RoutineScheduler::StopAllOfRunner(uint64_t runnerId) {
  for (uint32_t slot = 0; slot < _entries.size(); ++slot) {
    const Entry& e = _entries[slot];
    if (e.Id != 0 && !e.Dead && e.Owner == OwnerKind::Runner && e.RunnerId == runnerId) Kill(slot);
  }
  Reap();
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const { return IsLive(routine._slot, routine._id); }

size_t RoutineScheduler::RunningCount() const { return _running; }

size_t RoutineScheduler::CountOwnedBy(const Component* owner) const {
  const auto it = _ownerCounts.find(owner);
  return it == _ownerCounts.end() ? 0 : it->second;
}

bool RoutineScheduler::IsOwnedByRunner(RoutineHandle routine, uint64_t runnerId) const {
  return IsLive(routine._slot, routine._id) && _entries[routine._slot].Owner == OwnerKind::Runner &&
         _entries[routine._slot].RunnerId == runnerId;
}

size_t RoutineScheduler::CountOwnedByRunner(uint64_t runnerId) const {
  size_t n = 0;
  for (const Entry& e : _entries)
    if (e.Id != 0 && !e.Dead && e.Owner == OwnerKind::Runner && e.RunnerId == runnerId) ++n;
  return n;
}

void RoutineScheduler::OnComponentDisabled(Component* c) {
  if (!_ownerCounts.contains(c)) return;
  // Disabling the component alone keeps its routines; losing its object does not.
  if (!OwnerLive(c)) StopAll(c);
}

bool RoutineScheduler::Ready(uint32_t slot, int64_t frame, double scaled, double real) {
  Entry& e = _entries[slot];
  switch (e.Pending._kind) {
    case WaitKind::Frames:
      return frame >= e.ResumeFrame;
    case WaitKind::ScaledSeconds:
      // With Until at 1.0, a clock sum of 0.9999999 is enough: adding the slack gives 1.0000009.
      // Without it the routine would wait one frame more.
      return scaled + kClockSlack >= e.Until;
    case WaitKind::RealSeconds:
      return real + kClockSlack >= e.Until;
    case WaitKind::Routine:
      return !IsRunning(e.Pending._other);
    case WaitKind::Until: {
      if (!e.Pending._predicate) return true;
      // Held outside the table while it runs: a predicate may start routines, which can
      // move every entry.
      const uint64_t id = e.Id;
      std::function<bool()> pred = std::move(e.Pending._predicate);
      e.Pending._predicate = nullptr;
      const bool ready = pred();
      Entry& after = _entries[slot];
      // The predicate may have stopped its own routine, and the slot may already belong to
      // another. The id test keeps the predicate from landing in the wrong entry.
      if (after.Id == id && !after.Dead && !after.Pending._predicate) after.Pending._predicate = std::move(pred);
      return ready;
    }
  }
  return true;
}

void RoutineScheduler::TryResume(uint32_t slot, int64_t frame, double scaled, double real) {
  Entry& e = _entries[slot];
  if (!e.Armed || e.Running) return;
  if (e.Owner == OwnerKind::Component && !OwnerLive(e.OwnerHandle.Get())) {
    // Its owner went without a disable (destroyed while disabled): drop it now.
    Kill(slot);
    Reap();
    return;
  }
  // A wait armed in this frame is first tested in a later one, so a loop around a condition that
  // is already true yields once a frame instead of spinning.
  if (e.ArmedFrame >= frame) return;
  bool ready = false;
  try {
    ready = Ready(slot, frame, scaled, real);
  } catch (const std::exception& ex) {
    Log::Errorf("Routine", "a routine's wait condition threw and the routine ends: {}", ex.what());
    Kill(slot);
    Reap();
    return;
  } catch (...) {
    Log::Error("Routine", "a routine's wait condition threw and the routine ends");
    Kill(slot);
    Reap();
    return;
  }
  if (ready) Resume(slot);
}

void RoutineScheduler::Tick() {
  const TimeState& clock = _engine.Clock();
  const int64_t frame = clock.FrameCount;
  const double scaled = clock.Time;
  const double real = clock.UnscaledTime;
  _ticking = true;
  _ended.clear();
  // Routines started during this pass wait for the next frame (their waits are armed now).
  const size_t n = _order.size();
  for (size_t i = 0; i < n; ++i) {
    const auto [slot, id] = _order[i];
    if (IsLive(slot, id)) TryResume(slot, frame, scaled, real);
  }
  // A routine that waits for one that ended during this pass resumes in this pass too,
  // whichever of the two was started first.
  while (!_ended.empty()) {
    // Each round handles the endings caused by the one before. If A waits for B and B for C, and C
    // ends in the main pass, round one resumes B; if B then ends, round two resumes A.
    std::vector<uint64_t> ended;
    ended.swap(_ended);
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
      const auto [slot, id] = _order[i];
      if (!IsLive(slot, id)) continue;
      const Entry& e = _entries[slot];
      if (e.Armed && e.Pending._kind == WaitKind::Routine &&
          std::find(ended.begin(), ended.end(), e.Pending._other._id) != ended.end())
        TryResume(slot, frame, scaled, real);
    }
  }
  _ticking = false;
  // Pruned after both passes, because they walk _order by index and removing pairs earlier would
  // shift the rest.
  std::erase_if(_order, [this](const auto& p) { return !IsLive(p.first, p.second); });
}

}  // namespace eng
