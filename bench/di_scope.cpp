// A scope of 300 bindings built, injected and initialised (then ended), against the same
// 300 services wired by hand as the raw baseline. Half the services carry the initialisable
// and disposable roles and are made at start; the other half are made on first use by the
// services that need them.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "bench/support/Budget.h"
#include "engine/di/Container.h"

namespace {

using namespace eng;

constexpr int kBindings = 300;
int g_initialised = 0;

template <int N>
struct IService {
  virtual ~IService() = default;
};

template <int N, bool Roles = (N % 2 == 0)>
struct Service;

// Needs its predecessor and the service at half its number, the way a game service needs a
// couple of others.
template <int N>
struct ServiceBase : IService<N> {
  IService<(N > 0 ? N - 1 : 0)>* previous = nullptr;
  IService<N / 2>* half = nullptr;
  void Inject(Injector& in) {
    if constexpr (N > 0) {
      previous = in.Get<IService<N - 1>>();
      half = in.Get<IService<N / 2>>();
    }
  }
};

template <int N>
struct Service<N, true> : ServiceBase<N>, IInitializable, IDisposable {
  void Initialize() override { ++g_initialised; }
  void Dispose() override {}
};
template <int N>
struct Service<N, false> : ServiceBase<N> {};

template <int... I>
void BindAll(Container& c, std::integer_sequence<int, I...>) {
  (c.Bind<Service<I>>().template As<IService<I>>(), ...);
}

void BM_ContainerScope300(benchmark::State& state) {
  for (auto _ : state) {
    Container scope("Level");
    BindAll(scope, std::make_integer_sequence<int, kBindings>{});
    scope.Start();
    benchmark::DoNotOptimize(scope.BindingCount());
    scope.Dispose();
  }
  state.counters["initialised"] = static_cast<double>(g_initialised) / static_cast<double>(state.iterations());
  g_initialised = 0;
}
BENCHMARK(BM_ContainerScope300)->Unit(benchmark::kMicrosecond);

// The same graph by hand: make each object, set its two pointers, start the role half.
template <int... I>
void WireAll(std::vector<std::shared_ptr<void>>& keep, std::vector<IInitializable*>& inits,
             std::vector<IDisposable*>& disposables, std::integer_sequence<int, I...>) {
  std::vector<void*> made(sizeof...(I));
  ((made[I] = [&] {
     auto s = std::make_shared<Service<I>>();
     keep.push_back(s);
     return static_cast<void*>(static_cast<IService<I>*>(s.get()));
   }()),
   ...);
  (([&] {
     auto* s = static_cast<Service<I>*>(static_cast<IService<I>*>(made[I]));
     if constexpr (I > 0) {
       s->previous = static_cast<IService<I - 1>*>(made[I - 1]);
       s->half = static_cast<IService<I / 2>*>(made[I / 2]);
     }
     if constexpr (I % 2 == 0) {
       inits.push_back(s);
       disposables.push_back(s);
     }
   }()),
   ...);
}

void BM_HandWired300(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::shared_ptr<void>> keep;
    std::vector<IInitializable*> inits;
    std::vector<IDisposable*> disposables;
    WireAll(keep, inits, disposables, std::make_integer_sequence<int, kBindings>{});
    for (IInitializable* i : inits) i->Initialize();
    for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) (*it)->Dispose();
    benchmark::DoNotOptimize(keep.data());
  }
  g_initialised = 0;
}
BENCHMARK(BM_HandWired300)->Unit(benchmark::kMicrosecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_ContainerScope300", 1000, "BM_HandWired300");
}  // namespace
