/*
 * Lets a plain object own routines by tagging them with its runner id, which the scheduler stores
 * in their entries and matches when stopping or counting. With no engine or scheduler, stopping
 * does nothing and the count is zero.
 */
#include "engine/routine/RoutineRunner.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {
namespace {
// Incremented before use, so the first runner gets 1; component-owned entries carry 0.
uint64_t g_nextRunnerId = 0;

RoutineScheduler* FindScheduler() { return Engine::Exists() ? Engine::Get().FindSubsystem<RoutineScheduler>() : nullptr; }
}  // namespace

RoutineRunner::RoutineRunner() : _id(++g_nextRunnerId) {}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Routine routine) {
  if (!Engine::Exists()) {
    Log::Error("Routine", "RoutineRunner::Start with no engine running");
    return {};
  }
  return Engine::Get().GetSubsystem<RoutineScheduler>().StartForRunner(_id, std::move(routine));
}

void RoutineRunner::Stop(RoutineHandle routine) {
  RoutineScheduler* s = FindScheduler();
  if (s && s->IsOwnedByRunner(routine, _id)) s->Stop(routine);
}

void RoutineRunner::StopAll() {
  if (RoutineScheduler* s = FindScheduler()) s->StopAllOfRunner(_id);
}

size_t RoutineRunner::RunningCount() const {
  const RoutineScheduler* s = FindScheduler();
  return s ? s->CountOwnedByRunner(_id) : 0;
}

}  // namespace eng
