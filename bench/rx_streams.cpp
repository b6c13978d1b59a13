// Stream delivery cost: property changes fanned out to subscribers, against a raw loop
// calling the same two std::function callbacks (the floor any subscriber list pays).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/support/Budget.h"
#include "engine/rx/Operators.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace {

// Sends 100,000 changing integers per iteration through a ReactiveProperty with two subscribers,
// directly or through Where and Select, and through two plain std::function callbacks. Values keep
// counting up across iterations, because base carries over, so no change repeats the value before
// it.
constexpr int kChanges = 100000;

void BM_Property100kChangesTwoSubscribers(benchmark::State& state) {
  eng::ReactiveProperty<int> p(-1);
  int64_t sumA = 0, sumB = 0;
  auto a = p.Subscribe([&](const int& v) { sumA += v; });
  auto b = p.Subscribe([&](const int& v) { sumB ^= v; });
  int base = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i) p.SetValue(base + i);
    // The first iteration ends on 99999 and the next starts at 100000; restarting from 0 would
    // send the same numbers again.
    base += kChanges;
    benchmark::DoNotOptimize(sumA);
    benchmark::DoNotOptimize(sumB);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_Property100kChangesTwoSubscribers)->Unit(benchmark::kMillisecond);

void BM_Baseline100kTwoStdFunctions(benchmark::State& state) {
  int64_t sumA = 0, sumB = 0;
  std::vector<std::function<void(const int&)>> fns;
  fns.emplace_back([&](const int& v) { sumA += v; });
  fns.emplace_back([&](const int& v) { sumB ^= v; });
  int value = -1, base = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i) {
      const int next = base + i;
      // Hides the value from the optimizer; otherwise it could prove that the rising values never
      // equal the last one and drop the test below.
      benchmark::DoNotOptimize(next);
      if (next == value) continue;
      value = next;
      for (auto& f : fns) f(value);
    }
    base += kChanges;
    benchmark::DoNotOptimize(sumA);
    benchmark::DoNotOptimize(sumB);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_Baseline100kTwoStdFunctions)->Unit(benchmark::kMillisecond);

// The same changes through a two-operator chain per subscriber.
void BM_Property100kChangesThroughWhereSelect(benchmark::State& state) {
  eng::ReactiveProperty<int> p(-1);
  int64_t sum = 0;
  // Where comes first, so Select sees only the even half: 4 goes on as 8, while 5 stops at the
  // filter.
  auto chain = p | eng::rx::Where([](int v) { return (v & 1) == 0; }) | eng::rx::Select([](int v) { return v * 2; });
  auto a = chain.Subscribe([&](const int& v) { sum += v; });
  // Undoes what the first subscriber added, so sum is back at 0 once both have received a value.
  auto b = chain.Subscribe([&](const int& v) { sum -= v; });
  int base = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i) p.SetValue(base + i);
    base += kChanges;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_Property100kChangesThroughWhereSelect)->Unit(benchmark::kMillisecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
// 3000 microseconds for 100,000 changes allows 30 ns per change. The chained benchmark has no
// budget, so it cannot fail the run by being slow.
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_Property100kChangesTwoSubscribers", 3000, "BM_Baseline100kTwoStdFunctions");
}  // namespace
