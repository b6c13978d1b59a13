// One frame of a level in a firefight, headless, through the game's own composition: the
// scene "SoldiersBench" (60 Soldier prefabs on their patrol routes, every other one made
// aggressive so it takes cover and fires at the hero) with 100 bullets in flight (the hero's aimed below the
// soldiers' heads, so nobody dies, topped up to 100 with the soldiers' own). The whole frame
// is timed (null renderer: palettes, culling and batching still run on the CPU). Inside the
// same frames, the time spent in physics queries, in the Animation phase (animators, IK,
// ragdoll capture) and in building the skinning palettes is measured and printed as shares
// (a query's share includes bringing moved colliders up to date before it). Budget: the
// frame under 1 ms. Baseline: the same level with no bullet in flight.
//
// Wall times on a shared machine swing; instruction counts do not. To count them, run
// valgrind's callgrind with --toggle-collect='*Firefight::Frame*' on this program with
// --benchmark_filter='BM_FirefightFrame/' and LONGSHOT_BENCH_FRAMES=100 LONGSHOT_BENCH_REPEATS=1
// in the environment (bench/count_frame.sh does), and divide the total by the frames measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/Composition.h"
#include "bench/support/Budget.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "game/config/BalanceConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/config/RootConfig.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/HeroGunShooter.h"
#include "game/units/BanditFacade.h"
#include "game/units/UnitHealth.h"

namespace {

using namespace eng;
using namespace game;

constexpr const char* kScene = "SoldiersBench";
constexpr size_t kBullets = 100;
constexpr float kDt = 1.f / 60.f;

struct Shares {
  double Frame = 0, Queries = 0, Animation = 0, Palettes = 0, Render = 0;
  int64_t Casts = 0;
  int Frames = 0;
};

class Firefight {
 public:
  Firefight() {
    Log::SetConsole(false);
    Random::SetSeed(5);
    namespace fs = std::filesystem;
    _data = fs::temp_directory_path() / ("longshot-bench-" + std::to_string(::getpid()));
    fs::remove_all(_data);
    Application::SetContentPath(LONGSHOT_CONTENT_DIR);
    Application::SetPersistentDataPath(_data.string());
    Application::SetHeadless(true);
    _engine = std::make_unique<Engine>();
    _engine->GetSubsystem<RenderSystem>();
    app::Options options;
    options.headless = true;
    if (!app::ComposeGame(*_engine, options, _services)) return;
    // The firefight is the level the flow opens, and the hero outlives it.
    for (LevelsConfig* levels : {_services.Root->Levels_v1_1.Record.get(), _services.Root->Levels_v1_3.Record.get()}) {
      levels->UseOverride = true;
      levels->Override = SceneField(kScene);
    }
    _services.Root->Balance.Record->HeroHP = 1 << 30;
    _engine->Scenes().LoadSceneAsync("Loading");
    for (int i = 0; i < 1200 && !(_level = _engine->Scenes().GetSceneByName(kScene)); ++i) Step();
    for (int i = 0; i < 600 && !app::OpenScreen(*_engine, 2, false); ++i) Step();
    if (!_level) return;
    Container* scope = _engine->GetSubsystem<DiSystem>().FindSceneScope(*_level);
    if (!scope) return;
    _heroPool = scope->TryResolve<HeroBulletsPool>();
    _enemyPool = scope->TryResolve<EnemyBulletsPool>();
    // The hero's bullets leave from where the rifle's own do.
    if (const HeroGunShooter* gun = _level->FindOne<HeroGunShooter>(true)) _hero = gun->GetTransform();
    _level->FindAll(_soldiers, true);
    for (size_t i = 0; i < _soldiers.size(); ++i) {
      _soldiers[i]->Health().HpCur.SetValue(1 << 30);  // body shots never kill
      if (i % 2 == 0) _soldiers[i]->SetAggressive();   // half attack, half keep patrolling
    }
    if (!Ready()) return;
    _engine->AddHook(FramePhase::Animation, [this] { _animStart = Clock::now(); }, INT_MIN);
    _engine->AddHook(FramePhase::Animation, [this] { _animSeconds += Seconds(Clock::now() - _animStart); }, INT_MAX);
    _engine->AddHook(FramePhase::Render, [this] { _renderStart = Clock::now(); }, INT_MIN);
    _engine->AddHook(FramePhase::Render, [this] { _renderSeconds += Seconds(Clock::now() - _renderStart); }, INT_MAX);
    for (int i = 0; i < 300; ++i) Advance(true);  // into cover, firing, bullets on the way
  }
  ~Firefight() {
    _engine.reset();
    std::filesystem::remove_all(_data);
  }

  bool Ready() const { return _heroPool && _enemyPool && _hero && _soldiers.size() == 60; }
  size_t Soldiers() const { return _soldiers.size(); }
  size_t InFlight() const { return _heroPool->NumActive() + _enemyPool->NumActive(); }
  size_t EnemyInFlight() const { return _enemyPool->NumActive(); }
  int Alive() const {
    int n = 0;
    for (const BanditFacade* s : _soldiers) n += s->Health().IsDead.Value() ? 0 : 1;
    return n;
  }

  // Not inlined, so an instruction counter can be told to count only inside it.
  [[gnu::noinline]] void Frame(bool withBullets) {
    Prepare(withBullets);
    auto& physics = PhysicsWorld::Get();
    physics.ResetQueryStats();
    _animSeconds = 0;
    _renderSeconds = 0;
    const auto start = Clock::now();
    Step();
    _shares.Frame += Seconds(Clock::now() - start);
    _shares.Queries += physics.Queries().Seconds;
    _shares.Casts += physics.Queries().Queries;
    _shares.Animation += _animSeconds;
    _shares.Render += _renderSeconds;
    _shares.Palettes += _engine->GetSubsystem<RenderSystem>().Stats().PaletteSeconds;
    ++_shares.Frames;
  }
  Shares TakeShares() { return std::exchange(_shares, {}); }
  // A frame that is neither timed nor counted (warming up, settling).
  void Advance(bool withBullets) {
    Prepare(withBullets);
    Step();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
  void Step() { _engine->Step(kDt); }
  void Prepare(bool withBullets) {
    if (withBullets) TopUp();
    else Clear();
  }
  // The hero's bullets at the soldiers' bodies and legs; the soldiers' own fill the rest.
  void TopUp() {
    while (InFlight() < kBullets) {
      const Transform* target = _soldiers[static_cast<size_t>(Random::Range(0, static_cast<int>(_soldiers.size())))]->GetTransform();
      const Vec3 aim = target->GetPosition() + Vec3(Random::Range(-0.2f, 0.2f), Random::Range(0.3f, 1.2f), 0.f);
      _heroPool->Spawn(_hero->GetPosition(), aim - _hero->GetPosition(), EBulletType::AntiEnemy, 10);
    }
  }

  // Every bullet back to its pool (the soldiers' new shots of the frame still fly in it).
  template <class Pool>
  static void ClearPool(Pool& pool) {
    std::vector<Bullet*> live;
    if (GameObject* group = pool.Group()) group->GetComponentsInChildren(live, false);
    for (Bullet* b : live) pool.Despawn(b);
  }
  void Clear() {
    ClearPool(*_heroPool);
    ClearPool(*_enemyPool);
  }

  std::filesystem::path _data;
  std::unique_ptr<Engine> _engine;
  app::GameServices _services;
  Scene* _level = nullptr;
  HeroBulletsPool* _heroPool = nullptr;
  EnemyBulletsPool* _enemyPool = nullptr;
  const Transform* _hero = nullptr;
  std::vector<BanditFacade*> _soldiers;
  Clock::time_point _animStart, _renderStart;
  double _animSeconds = 0, _renderSeconds = 0;
  Shares _shares;
};

// Every repetition measures a new firefight from the same seed: one world carried on for
// thousands of frames drifts (a soldier falls, a fight calms or flares), and the repetitions
// would time different loads.
void Run(benchmark::State& state, bool withBullets) {
  Firefight world;
  if (!world.Ready()) {
    state.SkipWithError("the firefight level did not come up with 60 soldiers");
    return;
  }
  // The level as it is a moment after every bullet is taken away.
  if (!withBullets)
    for (int i = 0; i < 120; ++i) world.Advance(false);
  size_t bullets = 0, enemy = 0;
  for (auto _ : state) {
    world.Frame(withBullets);
    bullets += world.InFlight();
    enemy += world.EnemyInFlight();
  }
  const Shares s = world.TakeShares();
  const auto n = static_cast<double>(state.iterations());
  state.counters["bullets"] = static_cast<double>(bullets) / n;
  state.counters["enemy_bullets"] = static_cast<double>(enemy) / n;
  state.counters["alive"] = world.Alive();
  state.counters["casts"] = static_cast<double>(s.Casts) / n;
  // Shares of the frame's wall time, measured inside the same frames.
  state.counters["ray_casts_%"] = 100.0 * s.Queries / s.Frame;
  state.counters["animation_%"] = 100.0 * s.Animation / s.Frame;
  state.counters["skinning_%"] = 100.0 * s.Palettes / s.Frame;
  // Building the draw lists (culling, batching, sprites, palettes) with the null renderer.
  state.counters["render_%"] = 100.0 * s.Render / s.Frame;
}

void BM_FirefightFrame(benchmark::State& state) { Run(state, true); }
// The same level with every bullet taken away before each frame: what the bullets cost
// is the difference.
void BM_FirefightFrameNoBullets(benchmark::State& state) { Run(state, false); }

// LONGSHOT_BENCH_FRAMES and LONGSHOT_BENCH_REPEATS shorten a run under an instruction counter.
int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  const int value = text ? std::atoi(text) : 0;
  return value > 0 ? value : fallback;
}
const int kFrames = FromEnvironment("LONGSHOT_BENCH_FRAMES", 600);
const int kRepeats = FromEnvironment("LONGSHOT_BENCH_REPEATS", 5);

BENCHMARK(BM_FirefightFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(kRepeats);
BENCHMARK(BM_FirefightFrameNoBullets)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(kRepeats);

// Budgets: CPU time per iteration, in microseconds. The frame without bullets is the baseline.
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_FirefightFrame", 1000, "BM_FirefightFrameNoBullets") &&
                                       bench::SetBudget("BM_FirefightFrameNoBullets", 1000);

}  // namespace
