// One level change with the veil left out: the old level's unload and the new level's
// load start in the same frame, and the change ends when the new level's scope is up and
// the scenes manager reports it loaded. Each level is a scene file of 300 objects (half
// of them drawn boxes, in groups of ten), with a scope that makes the level's weapon.
// Frames are stepped back to back, so the time is what the frames cost, not a frame rate.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/Budget.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/DiComponents.h"
#include "engine/di/DiSystem.h"
#include "engine/di/SceneContext.h"
#include "engine/render/RenderComponents.h"
#include "game/core/ScenesManager.h"
#include "game/economy/GcLevelVeil.h"
#include "game/economy/GcProposals.h"
#include "game/economy/GcUpgrades.h"
#include "game/economy/GcWeapon.h"
#include "tests/game/economy/EconomyFakes.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

struct Fn final : eng::IInstaller {
  explicit Fn(std::function<void(eng::Container&)> f) : fn(std::move(f)) {}
  void InstallBindings(eng::Container& c) override { fn(c); }
  std::function<void(eng::Container&)> fn;
};

// The veil's fade is not part of what is measured: it completes at once.
struct InstantVeil final : IVeil {
  void DoVeil(std::function<void()> onComplete) override { onComplete(); }
  void DoUnveil() override {}
};

void WriteLevel(const fs::path& file, int objects) {
  std::ofstream out(file);
  out << R"({"objects": [{"name": "Context", "components": [{"type": "SceneContext", "fields": {"installers": ["BenchLevel"], "parentScene": "Main"}}]})";
  for (int g = 0; g < objects / 10; ++g) {
    out << R"(, {"name": "Group )" << g << R"(", "transform": {"position": [)" << g % 10 * 8 << ", 0, " << g / 10 * 8 << R"(]}, "children": [)";
    for (int k = 0; k < 9; ++k) {
      if (k) out << ", ";
      out << R"({"name": "Box )" << k << R"(", "transform": {"position": [)" << k << R"(, 0.5, 0]})";
      if (k % 2 == 0) out << R"(, "components": [{"type": "MeshRenderer", "fields": {"primitive": 1, "color": [0.6, 0.6, 0.6, 1]}}])";
      out << "}";
    }
    out << "]}";
  }
  out << "]}\n";
}

void BM_LevelChange300(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("longshot_bench_levels_" + std::to_string(::getpid()));
  fs::create_directories(root / "scenes");
  WriteLevel(root / "scenes" / "BenchA.json", 300);
  WriteLevel(root / "scenes" / "BenchB.json", 300);
  eng::Log::SetConsole(false);
  eng::Application::SetContentPath(root.string());
  {
    eng::Engine engine;
    auto& registry = eng::ComponentRegistry::Default();
    eng::RegisterDiComponents(registry);
    eng::RegisterRenderComponents(registry);
    eng::SceneFileSource::Install(engine);

    test::FakeProfileManager profile;
    LevelsConfig levels = test::MakeLevels(0);
    levels.Levels = {LevelData{}, LevelData{}};
    levels.Levels[0].Scene = SceneField("BenchA");
    levels.Levels[1].Scene = SceneField("BenchB");
    WeaponsConfig weapons;
    weapons.HeroWeapons[EWeapon::CxAuto].InitParams[EUpgrade::Damage] = 50.f;
    BalanceConfig balance;
    InstantVeil veil;

    auto& di = engine.GetSubsystem<eng::DiSystem>();
    di.Project().AddInstaller(std::make_unique<Fn>([&](eng::Container& c) {
      c.BindInstance<IGameProfileManager>(profile);
      c.BindInstance(levels);
      c.BindInstance(weapons);
      c.BindInstance(balance);
      c.Bind<GcUpgrades>().As<IGcUpgrades>();
      c.Bind<GcProposals>().As<IGcProposals>();
      c.Bind<ScenesManager>().As<IScenesManager>();
    }));
    di.Installers().Add("BenchMain", [&] {
      return std::make_unique<Fn>([&](eng::Container& c) {
        c.BindInstance<IVeil>(veil);
        c.Bind<GcLevelVeil>().As<IGcLevel, IGcLevelVeil>();
      });
    });
    di.Installers().Add("BenchLevel", [&] {
      return std::make_unique<Fn>([&](eng::Container& c) {
        c.BindInstance(profile.Profile());
        c.BindValue(LevelSettings{});
        c.Bind<GcWeapon>().As<IGcWeapon>().NonLazy();
      });
    });
    engine.Scenes().RegisterBuilder("Main", [](eng::Scene& s) {
      s.CreateObject("Context")->AddComponent<eng::SceneContext>()->SetInstallers({"BenchMain"});
    });

    auto* scenes = di.Project().Scope().Resolve<IScenesManager>();
    auto levelUp = [&] {
      if (!scenes->IsLevelLoaded() || !scenes->LevelAO()) return false;
      const eng::Scene* s = scenes->LevelAO()->GetScene();
      return s && di.FindSceneScope(*s) != nullptr;
    };
    engine.Scenes().LoadSceneAsync("Main");
    for (int i = 0; i < 600 && !levelUp(); ++i) engine.Step(1.f / 60.f);
    if (!levelUp()) {
      state.SkipWithError("the first level did not come up");
    } else {
      auto* level = dynamic_cast<IGcLevelVeil*>(di.FindSceneScope(*engine.Scenes().GetSceneByName("Main"))->Resolve<IGcLevel>());
      int frames = 0;
      for (auto _ : state) {
        level->GoToLevelDeltaInstant(+1);
        while (!levelUp()) {
          engine.Step(1.f / 60.f);
          ++frames;
        }
      }
      state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
      // Objects of the level just loaded, so a scene that failed to fill shows here.
      size_t objects = 0;
      const eng::Scene* s = scenes->LevelAO()->GetScene();
      for (size_t i = 0; i < s->RootCount(); ++i) objects += 1 + s->GetRoot(i)->ChildCount();
      state.counters["objects"] = static_cast<double>(objects);
      // Let the last unload finish before the engine goes.
      for (int i = 0; i < 10; ++i) engine.Step(1.f / 60.f);
    }
  }
  fs::remove_all(root);
}
BENCHMARK(BM_LevelChange300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_LevelChange300", 100000);
}  // namespace
