// Frame dispatch cost: 10,000 active components with an update and an after-update,
// against a plain loop of virtual calls over the same objects (the floor).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/Budget.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

struct Ticker : eng::Component {
  int ticks = 0;
  void OnUpdate() override { ++ticks; }
  void OnLateUpdate() override { ++ticks; }
};

void BM_FrameDispatch10k(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::Engine engine;
  eng::Time::SetFixedDeltaTime(0.f);  // dispatch only: no fixed steps
  eng::Scene* scene = engine.Scenes().CreateScene("Bench");
  for (int i = 0; i < 1000; ++i) {
    eng::GameObject* go = scene->CreateObject("Obj");
    for (int k = 0; k < 10; ++k) go->AddComponent<Ticker>();
  }
  engine.Step(1.f / 60.f);  // starts
  for (auto _ : state) engine.Step(1.f / 60.f);
  state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameDispatch10k)->Unit(benchmark::kMicrosecond);

void BM_RawVirtualLoop10k(benchmark::State& state) {
  std::vector<std::unique_ptr<Ticker>> v;
  for (int i = 0; i < 10000; ++i) v.push_back(std::make_unique<Ticker>());
  std::vector<eng::Component*> ptrs;
  for (auto& p : v) ptrs.push_back(p.get());
  for (auto _ : state) {
    for (auto* c : ptrs) c->OnUpdate();
    for (auto* c : ptrs) c->OnLateUpdate();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RawVirtualLoop10k)->Unit(benchmark::kMicrosecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_FrameDispatch10k", 60, "BM_RawVirtualLoop10k");
}  // namespace
