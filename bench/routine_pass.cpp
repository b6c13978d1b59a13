// Routine pass cost: 10,000 routines resumed every frame, and 10,000 left waiting on a
// timer (the common case: most routines sleep most frames).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineRunner.h"

namespace {

// Steps an engine with 10,000 endless routines that either resume every frame or sleep through the
// run, and once with none. The empty frame shows how much of the other two timings is the engine's
// own step.
eng::Routine EveryFrame(int* count) {
  for (;;) {
    ++*count;
    co_await eng::NextFrame();
  }
}

eng::Routine Sleeper() {
  // At 1/60 s a step, a million seconds is 60 million steps, so no sleeper wakes during a run of
  // ordinary length.
  for (;;) co_await eng::WaitSeconds(1.0e6f);
}

void BM_Resume10kEveryFrame(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::Engine engine;
  eng::Time::SetFixedDeltaTime(0.f);
  eng::RoutineRunner runner;
  int count = 0;
  for (int i = 0; i < 10000; ++i) runner.Start(EveryFrame(&count));
  // One step outside the timed loop keeps the first pass over newly started routines out of the
  // figures.
  engine.Step(1.f / 60.f);
  for (auto _ : state) engine.Step(1.f / 60.f);
  benchmark::DoNotOptimize(count);
  state.counters["routines"] = 10000;
}
BENCHMARK(BM_Resume10kEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_Waiting10kOnTimers(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::Engine engine;
  eng::Time::SetFixedDeltaTime(0.f);
  eng::RoutineRunner runner;
  for (int i = 0; i < 10000; ++i) runner.Start(Sleeper());
  engine.Step(1.f / 60.f);
  for (auto _ : state) engine.Step(1.f / 60.f);
  state.counters["routines"] = 10000;
}
BENCHMARK(BM_Waiting10kOnTimers)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::Engine engine;
  eng::Time::SetFixedDeltaTime(0.f);
  for (auto _ : state) engine.Step(1.f / 60.f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
