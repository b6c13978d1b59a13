// Tween pass cost: 10,000 endless float tweens by reference, 1,000 transform moves, and
// 1,000 sequences of three tweens each, advanced one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

// The Step before the timed loop keeps whatever the first frame does once, such as starting the
// tweens, out of the measured time. Each iteration then advances exactly one frame of 1/60 s.
void BM_FloatTweens10k(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::Engine engine;
  eng::Time::SetFixedDeltaTime(0.f);
  // Sized once, before any tween takes a reference to an element: growing the vector later could
  // move its storage and leave the tweens writing to freed memory.
  std::vector<float> values(10000, 0.f);
  for (float& v : values) eng::tween::To(v, 1.f, 2.f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutSine);
  engine.Step(1.f / 60.f);
  for (auto _ : state) engine.Step(1.f / 60.f);
  // Handing the pointer to DoNotOptimize makes the array count as used, so the compiler can't
  // discard it.
  benchmark::DoNotOptimize(values.data());
  state.counters["tweens"] = 10000;
}
BENCHMARK(BM_FloatTweens10k)->Unit(benchmark::kMicrosecond);

void BM_TransformMoves1k(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::Engine engine;
  eng::Time::SetFixedDeltaTime(0.f);
  eng::Scene* scene = engine.Scenes().CreateScene("Bench");
  for (int i = 0; i < 1000; ++i) {
    eng::Transform* t = scene->CreateObject("Obj")->GetTransform();
    eng::tween::Move(t, eng::Vec3(0.f, 5.f, 0.f), 3.f).SetLoops(-1, eng::LoopType::Yoyo);
  }
  engine.Step(1.f / 60.f);
  for (auto _ : state) engine.Step(1.f / 60.f);
  state.counters["tweens"] = 1000;
}
BENCHMARK(BM_TransformMoves1k)->Unit(benchmark::kMicrosecond);

void BM_Sequences1k(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::Engine engine;
  eng::Time::SetFixedDeltaTime(0.f);
  std::vector<float> values(3000, 0.f);
  for (int i = 0; i < 1000; ++i) {
    eng::Sequence s = eng::tween::MakeSequence();
    // Sequence i drives the three floats from 3 * i on, so no two sequences share a target. The
    // last one, i = 999, takes 2997 to 2999, the end of the 3000 values.
    s.Append(eng::tween::To(values[3 * i], 1.f, 0.5f))
        .Join(eng::tween::To(values[3 * i + 1], 1.f, 0.25f))
        .Append(eng::tween::To(values[3 * i + 2], 1.f, 0.5f));
    s.SetLoops(-1, eng::LoopType::Restart);
  }
  engine.Step(1.f / 60.f);
  for (auto _ : state) engine.Step(1.f / 60.f);
  benchmark::DoNotOptimize(values.data());
  state.counters["sequences"] = 1000;
}
BENCHMARK(BM_Sequences1k)->Unit(benchmark::kMicrosecond);

}  // namespace
