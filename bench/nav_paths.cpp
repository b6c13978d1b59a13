// Navigation speed: building a 200 m level, a path across it among obstacles, and 60
// agents walking it, one frame at a time.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/support/Budget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"

namespace eng {
namespace {

// 200 x 200 m of ground, a few walkable crates, and a grid of 10 x 10 buildings (obstacles)
// with streets between them, a little jittered so paths are not all straight.
struct Level {
  // Must stay declared before scene: members are initialised in declaration order, and the scene
  // pointer below comes from a call through this one.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Scene* scene = engine->Scenes().CreateScene("Level");
  Level() {
    Log::SetConsole(false);
    scene->CreateObject("Ground")->AddComponent<NavMeshSource>()->SetQuad(Vec2(200.f, 200.f));
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j) {
        GameObject* b = scene->CreateObject("Building");
        // Worked out from the indices, not drawn at random, so each benchmark gets the same level.
        // It ranges from -2 to 2: for i = 1, j = 2, 13 % 5 - 2 = 1, which puts the building at x =
        // -69, z = -51.
        const float jitter = static_cast<float>((i * 7 + j * 3) % 5) - 2.f;
        b->GetTransform()->SetPosition(Vec3(-90.f + i * 20.f + jitter, 4.f, -90.f + j * 20.f - jitter));
        b->GetTransform()->SetEulerAngles(Vec3(0.f, static_cast<float>((i + j) % 4) * 15.f, 0.f));
        auto* src = b->AddComponent<NavMeshSource>();
        // Boxes are 10 to 12 m by 9 to 11 m and 8 m high; centred at y = 4, they stand on the
        // ground at y = 0.
        src->SetBox(Vec3(10.f + static_cast<float>(j % 3), 8.f, 9.f + static_cast<float>(i % 3)));
        src->SetRole(NavMeshSource::Role::Obstacle);
      }
    for (int k = 0; k < 20; ++k) {
      GameObject* c = scene->CreateObject("Crate");
      // The crates run nearly along the diagonal, from (-95, -95) to (95, 76), and at 0.3 m high
      // with their centre at 0.15 they rest on the ground.
      c->GetTransform()->SetPosition(Vec3(-95.f + k * 10.f, 0.15f, -95.f + k * 9.f));
      c->AddComponent<NavMeshSource>()->SetBox(Vec3(2.f, 0.3f, 2.f));
    }
  }
};

// Arguments: cell size in centimetres (40 is the default), build threads (4 by default).
void BM_NavBuild200m(benchmark::State& state) {
  Level level;
  NavMeshBuildSettings settings;
  settings.CellSize = static_cast<float>(state.range(0)) / 100.f;
  settings.MaxBuildThreads = static_cast<int>(state.range(1));
  NavMeshBuildStats stats;
  for (auto _ : state) {
    stats = NavMesh::Get().Build(*level.scene, settings);
    benchmark::DoNotOptimize(stats.Ok);
  }
  // The counters and the error check below see the last build only, since stats is overwritten on
  // each iteration.
  state.counters["polygons"] = stats.Polygons;
  state.counters["kbytes"] = static_cast<double>(stats.Bytes) / 1024.0;
  if (!stats.Ok) state.SkipWithError(stats.Error.c_str());
}
// Real time is used because CPU time is taken from the benchmark's own thread by default and would
// leave out work done on build threads. The {40, 1} run beside {40, 4} shows what the threads
// gain.
BENCHMARK(BM_NavBuild200m)->Args({30, 4})->Args({40, 4})->Args({50, 4})->Args({40, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// The baked alternative: installing stored data instead of building at load.
void BM_NavLoadBaked200m(benchmark::State& state) {
  Level level;
  // Baked once outside the loop, so only the load is timed, and with the same default settings
  // that the load is given.
  const std::vector<uint8_t> blob = NavMesh::Bake(*level.scene, NavMeshBuildSettings{});
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Get().Load(*level.scene, blob, NavMeshBuildSettings{}));
  state.counters["kbytes"] = static_cast<double>(blob.size()) / 1024.0;
}
BENCHMARK(BM_NavLoadBaked200m)->Unit(benchmark::kMicrosecond);

void BM_NavPathAcross200m(benchmark::State& state) {
  Level level;
  if (!NavMesh::Get().Build(*level.scene, NavMeshBuildSettings{}).Ok) {
    state.SkipWithError("build failed");
    return;
  }
  // The corner buffer is made once and reused, so the timed loop does not set up a new one for
  // each query.
  std::array<Vec3, 128> corners;
  NavPathResult r;
  // Corner to corner, through the streets.
  const Vec3 from(-98.f, 0.f, -98.f), to(98.f, 0.f, 97.f);
  for (auto _ : state) {
    const bool ok = NavMesh::Get().CalculatePath(from, to, corners, r);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["corners"] = static_cast<double>(r.CornerCount);
  state.counters["metres"] = r.Length;
  // A path that stops short would give a time for a different job, so it is reported as an error
  // instead of a result.
  if (!r.Complete) state.SkipWithError("path incomplete");
}
BENCHMARK(BM_NavPathAcross200m)->Unit(benchmark::kMicrosecond);

void BM_Nav60AgentsFrame(benchmark::State& state) {
  Level level;
  if (!NavMesh::Get().Build(*level.scene, NavMeshBuildSettings{}).Ok) {
    state.SkipWithError("build failed");
    return;
  }
  std::vector<NavMeshAgent*> agents;
  // The fixed seed makes starts, speeds and first destinations repeat from run to run.
  Random::SetSeed(7);
  // Buildings are centred on -90, -70 and so on, so multiples of 20 from -100 fall midway between
  // them. A draw of 3 gives -39.5, in the street between the rows at -50 and -30.
  auto street = [&] { return -100.f + 20.f * static_cast<float>(Random::Range(0, 10)) + 0.5f; };
  for (int i = 0; i < 60; ++i) {
    GameObject* go = level.scene->CreateObject("Soldier");
    go->GetTransform()->SetPosition(Vec3(street(), 0.f, Random::Range(-95.f, 95.f)));
    auto* a = go->AddComponent<NavMeshAgent>();
    a->SetSpeed(Random::Range(2.f, 5.f));
    agents.push_back(a);
  }
  level.engine->Step(1.f / 60.f);
  // Starts have x on a street and any z, while destinations have z on a street and any x, so a
  // route usually has to turn from one street into another.
  auto reroute = [&](NavMeshAgent* a) { a->SetDestination(Vec3(Random::Range(-95.f, 95.f), 0.f, street())); };
  for (NavMeshAgent* a : agents) reroute(a);
  NavMesh& nav = NavMesh::Get();
  for (auto _ : state) {
    // Only the navigation update is timed; the engine itself is not stepped in this loop.
    nav.Update(1.f / 60.f);
    // Agents left without a path get a new destination off the clock, which keeps the crowd
    // walking however many iterations are run.
    state.PauseTiming();
    for (NavMeshAgent* a : agents)
      if (!a->HasPath()) reroute(a);
    state.ResumeTiming();
  }
  int moving = 0;
  // Each comparison adds 0 or 1. A low count in the results means that the time was measured on
  // agents standing still.
  for (NavMeshAgent* a : agents) moving += glm::length(a->GetVelocity()) > 0.1f;
  state.counters["moving"] = moving;
}
BENCHMARK(BM_Nav60AgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng

// Budgets: CPU time per iteration, in microseconds.
namespace {
// The variable exists so that the calls run during static initialisation, before main. With &&,
// the second budget is set only if the first call returns true.
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_NavPathAcross200m", 50) &&
                                       bench::SetBudget("BM_Nav60AgentsFrame", 300);
}  // namespace
