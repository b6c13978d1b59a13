// Loading a 2,000-object scene file: parse, build, read fields and resolve references.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/support/Budget.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectFileLoader.h"
#include "engine/assets/PrefabLibrary.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/assets/ValueJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
using namespace eng;

// Describe ties each member to the JSON key that Fixture writes, so renaming a key here means
// renaming it there too.
struct Walker : Component {
  float speed = 1.f;
  int lane = 0;
  Vec3 offset{0.f};
  Handle<GameObject> target;
  void Describe(Fields& f) override {
    f.Field("speed", speed);
    f.Field("lane", lane);
    f.Field("offset", offset);
    f.Field("target", target);
  }
};
struct Label : Component {
  std::string text;
  bool visible = true;
  void Describe(Fields& f) override {
    f.Field("text", text);
    f.Field("visible", visible);
  }
};

// Built once, on the first call, and shared by the benchmarks. The names registered must equal the
// "type" strings in the generated file.
const ComponentRegistry& Registry() {
  static ComponentRegistry r = [] {
    ComponentRegistry reg;
    reg.Register<Walker>("Walker");
    reg.Register<Label>("Label");
    return reg;
  }();
  return r;
}

// 200 roots of 10 objects (a root, 3 children of 2 children each): 2,000 objects,
// 3,000 components, a reference by id on every Walker and by path on some.
struct Fixture {
  std::filesystem::path root;
  std::string file;
  Fixture() {
    // The process id keeps two runs at the same time from sharing, and deleting, one folder.
    root = std::filesystem::temp_directory_path() / ("longshot_bench_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    file = (root / "scenes" / "Big.json").string();
    std::string t = "{\"objects\": [\n";
    int n = 0;
    // Ids follow call order, and children are built before their parent because their text is an
    // argument. In the first tree the leaves of Child0 get 0 and 1, Child0 gets 2 and Root0 gets
    // 9.
    auto object = [&](const std::string& name, bool last, const std::string& children) {
      const int id = n++;
      // The target is (id * 7 + 3) % 2000: object 0 points at o3, and object 286 wraps round to
      // o5. As 7 and 2000 share no factor, every object is the target of exactly one Walker, and
      // none targets itself.
      std::string o = "{\"name\": \"" + name + "\", \"id\": \"o" + std::to_string(id) + "\", \"layer\": " + std::to_string(id % 32) +
                      ", \"transform\": {\"position\": [" + std::to_string(id) + ", 0, 1.5], \"rotation\": [0, " + std::to_string(id % 360) +
                      ", 0]}, \"components\": [{\"type\": \"Walker\", \"fields\": {\"speed\": 2.5, \"lane\": " + std::to_string(id % 4) +
                      ", \"offset\": [0, 1, 0], \"target\": \"o" + std::to_string((id * 7 + 3) % 2000) + "\"}}";
      // Even ids only, so 1,000 Labels join the 2,000 Walkers.
      if (id % 2 == 0) o += ", {\"type\": \"Label\", \"fields\": {\"text\": \"unit " + std::to_string(id) + "\", \"visible\": true}}";
      o += "]";
      if (!children.empty()) o += ", \"children\": [" + children + "]";
      // JSON allows no comma after the last element, so the caller must say which sibling ends its
      // list.
      o += last ? "}" : "},";
      return o;
    };
    for (int r = 0; r < 200; ++r) {
      std::string kids;
      for (int c = 0; c < 3; ++c) {
        std::string grand = object("LeafA", false, "");
        grand += object("LeafB", true, "");
        kids += object("Child" + std::to_string(c), c == 2, grand);
      }
      t += object("Root" + std::to_string(r), r == 199, kids) + "\n";
    }
    t += "]}\n";
    // The temporary stream closes at the end of this statement, so the text is flushed before a
    // benchmark opens the file.
    std::ofstream(file) << t;
  }
  // The error_code overload reports a failed removal without throwing, which would end the program
  // from a destructor.
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

// The file is written on the first call and its folder removed at normal program exit.
Fixture& Data() {
  static Fixture f;
  return f;
}

// Measures reading and parsing alone; the resulting Value is never turned into objects.
void BM_ParseSceneJson(benchmark::State& state) {
  for (auto _ : state) {
    Value v;
    JsonParseError err;
    if (!ReadJsonFile(Data().file, v, err)) state.SkipWithError(err.ToString().c_str());
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(Data().file)));
}
BENCHMARK(BM_ParseSceneJson)->Unit(benchmark::kMillisecond);

// The whole load, file to objects, as the scene source does it (in steps).
void BM_LoadScene2000(benchmark::State& state) {
  PrefabLibrary prefabs(Data().root.string(), Registry());
  for (auto _ : state) {
    auto scene = std::make_unique<Scene>("Big");
    ObjectFileLoader loader(ObjectFileLoader::Kind::Scene, Data().file, Registry(), &prefabs);
    loader.SetScene(scene.get());
    loader.RunAll();
    // The count is checked as well as the errors, so a partial load can't pass as a fast one.
    if (!loader.Ok() || loader.ObjectCount() != 2000) {
      state.SkipWithError((std::to_string(loader.ObjectCount()) + " objects; " + JoinErrors(loader.Errors()).substr(0, 300)).c_str());
      break;
    }
    // Destroying the scene's objects is kept out of the measured time.
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

// Through the scene manager, until the scene is live (frames of an empty engine included).
void BM_LoadScene2000Async(benchmark::State& state) {
  Log::SetMinLevel(LogLevel::Warning);
  Engine engine;
  engine.Scenes().AddSource(std::make_shared<SceneFileSource>(Registry(), Data().root.string()));
  for (auto _ : state) {
    AsyncOperationPtr op = engine.Scenes().LoadSceneAsync("Big");
    int frames = 0;
    // The load advances as the engine steps, so this loop has to drive the frames itself.
    while (!op->IsDone()) {
      engine.Step(1.f / 60.f);
      ++frames;
    }
    if (op->Failed()) {
      state.SkipWithError(op->Error().substr(0, 300).c_str());
      break;
    }
    state.counters["frames"] = frames;
    state.PauseTiming();
    // Unloading, untimed, lets the next iteration load "Big" without the previous copy still
    // present.
    engine.Scenes().UnloadAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene2000Async)->Unit(benchmark::kMillisecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
// 30,000 microseconds is 30 ms, the unit this benchmark prints in. The constant exists only so
// that its initializer makes the call before main.
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_LoadScene2000", 30000);
}  // namespace
