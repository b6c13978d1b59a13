/*
 * Owns a coroutine frame until the scheduler takes it over, and turns each co_await into a
 * scheduler call. The awaiters find their scheduler and slot in the promise, which is filled in at
 * launch. Handles and free functions look the scheduler up through the engine on each call, so a
 * handle may outlive both.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_coro) _coro.destroy();
    _coro = o.Release();
  }
  return *this;
}

Routine::~Routine() {
  if (_coro) _coro.destroy();
}

void Routine::promise_type::unhandled_exception() const {
  try {
    // Rethrown so that the handlers can tell its type; returning normally afterwards takes the
    // coroutine to its final suspend, where it counts as done.
    throw;
  } catch (const std::exception& e) {
    Log::Errorf("Routine", "a routine threw and ends: {}", e.what());
  } catch (...) {
    Log::Error("Routine", "a routine threw something that is not an exception and ends");
  }
}

void Routine::WaitAwaiter::await_suspend(CoroHandle h) {
  promise_type& p = h.promise();
  if (p.Scheduler) p.Scheduler->Arm(p.Slot, std::move(What));
}

void Routine::NestedAwaiter::await_suspend(CoroHandle h) {
  promise_type& p = h.promise();
  if (p.Scheduler) {
    p.Scheduler->StartNested(p.Slot, Child);
  } else if (Child) {
    // The awaiter holds a released frame, so with no scheduler to take it nothing else would
    // destroy it.
    Child.destroy();
  }
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
  if (!Engine::Exists()) {
    Log::Error("Routine", "StartRoutine with no engine running");
    return {};
  }
  return Engine::Get().GetSubsystem<RoutineScheduler>().Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle routine) { routine.Stop(); }

void StopAllRoutines(const Component* owner) {
  if (!Engine::Exists()) return;
  if (auto* s = Engine::Get().FindSubsystem<RoutineScheduler>()) s->StopAll(owner);
}

bool RoutineHandle::IsRunning() const {
  if (_id == 0 || !Engine::Exists()) return false;
  const auto* s = Engine::Get().FindSubsystem<RoutineScheduler>();
  return s && s->IsRunning(*this);
}

void RoutineHandle::Stop() const {
  if (_id == 0 || !Engine::Exists()) return;
  if (auto* s = Engine::Get().FindSubsystem<RoutineScheduler>()) s->Stop(*this);
}

}  // namespace eng
