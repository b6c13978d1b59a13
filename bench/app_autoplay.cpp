// The whole game, headless, as the program runs it, with the built-in player at the input:
// - a typical level played from its load to its win: the simulated seconds over the wall
//   seconds must reach 100 (the budget is a hundredth of the level's simulated length);
// - the start, from nothing to the first frame that takes a touch (the map's start button):
//   under 300 ms;
// - twenty levels in a row from a new profile: the peak memory (under 200 MB) and the
//   memory at each level load (restarts included), whose trend must be flat. The run ends
//   early at a level the player cannot win (one without soldiers).
// Each run is a child process forked from this one before anything of the game exists, so
// every run paints its pictures and reads its content afresh, as a real start does; the
// child times itself and the benchmark takes that time (manual time).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/Composition.h"
#include "bench/support/Budget.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/ScreenReader.h"
#include "game/gameplay/LevelState.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.f / 60.f;
// A level with a squad of soldiers, neither the gentle first ones nor the longest.
constexpr int kTypicalLevel = 7;
constexpr int kLevels = 20;
constexpr int kMaxFramesPerLevel = 60 * 60 * 10;  // ten minutes of play

// What a child reports back: plain numbers only.
constexpr int kMaxLoads = 240;

struct Report {
  bool Ok = false;
  double WallSeconds = 0, SimSeconds = 0;
  int Loads = 0;  // level scenes loaded, restarts included
  std::array<double, kMaxLoads> RssMbAtLoad{};
  std::array<double, kMaxLoads> HeapMbAtLoad{};  // what malloc has handed out and not had back
  std::array<int, kMaxLoads> LevelAtLoad{};
  double PeakMb = 0;
};

// A line of /proc/self/status in megabytes ("VmRSS": now, "VmHWM": the peak so far).
double StatusMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  double kb = 0;
  while (status >> key) {
    if (key == field + ":") {
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

// The program's own set-up (app/main.cpp), headless, with the player.
struct Game {
  explicit Game(const std::string& dataDir, int level, bool autoplay) {
    eng::Log::SetConsole(false);
    eng::Application::SetContentPath(LONGSHOT_CONTENT_DIR);
    eng::Application::SetPersistentDataPath(dataDir);
    eng::Application::SetHeadless(true);
    eng::Random::SetSeed(1);
    engine = std::make_unique<eng::Engine>();
    engine->GetSubsystem<eng::RenderSystem>();
    auto& input = engine->GetSubsystem<eng::InputSystem>();
    app::Options options;
    options.headless = true;
    options.level = level;
    ok = app::ComposeGame(*engine, options, services);
    if (!ok) return;
    engine->Scenes().LoadSceneAsync("Loading");
    if (autoplay) player = std::make_unique<game::AutoPlayer>(*engine, input);
  }
  void Step() { engine->Step(kDt); }
  bool Won() {
    auto* proxy = engine->GetSubsystem<eng::DiSystem>().Project().Scope().TryResolve<game::LevelProxy>();
    game::LevelState* state = proxy ? proxy->GetLevelState() : nullptr;
    return state && state->State.Value() == game::ELevelState::Win;
  }

  bool ok = false;
  std::unique_ptr<eng::Engine> engine;
  app::GameServices services;
  std::unique_ptr<game::AutoPlayer> player;
};

// Runs work in a child with a data folder of its own; false when the child failed.
bool InChild(const std::function<Report(const std::string& dataDir)>& work, Report& out) {
  const fs::path data = fs::temp_directory_path() / ("longshot_bench_autoplay_" + std::to_string(::getpid()));
  fs::remove_all(data);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    const Report report = work(data.string());
    const ssize_t written = ::write(pipeFds[1], &report, sizeof report);
    ::_exit(written == sizeof report ? 0 : 1);  // no teardown: the run is over
  }
  ::close(pipeFds[1]);
  Report report;
  ssize_t got = 0;
  // The report may come in pieces: read to its end or the pipe's.
  for (ssize_t n = 1; child > 0 && got < static_cast<ssize_t>(sizeof report) && n > 0; got += n)
    n = std::max<ssize_t>(::read(pipeFds[0], reinterpret_cast<char*>(&report) + got, sizeof report - got), 0);
  ::close(pipeFds[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  fs::remove_all(data);
  if (got != sizeof report || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  out = report;
  return out.Ok;
}

void BM_AutoplayTypicalLevel(benchmark::State& state) {
  for (auto _ : state) {
    Report r;
    const bool ok = InChild(
        [](const std::string& dataDir) {
          Report report;
          Game game(dataDir, kTypicalLevel, true);
          if (!game.ok) return report;
          for (int i = 0; i < 600 && app::LoadedLevelNumber(*game.engine) != kTypicalLevel; ++i) game.Step();
          const int64_t first = game.engine->Clock().FrameCount;
          const auto t0 = Clock::now();
          while (!game.Won() && game.engine->Clock().FrameCount - first < kMaxFramesPerLevel) game.Step();
          report.WallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
          report.SimSeconds = static_cast<double>(game.engine->Clock().FrameCount - first) * kDt;
          report.Ok = game.Won();
          return report;
        },
        r);
    if (!ok) {
      state.SkipWithError("the player did not win the level");
      return;
    }
    state.SetIterationTime(r.WallSeconds);
    // The level's length is the same every run (seeded, fixed step): a hundredth of it is
    // the time the run may take.
    bench::SetBudget("BM_AutoplayTypicalLevel", r.SimSeconds * 1e6 / 100.0);
    state.counters["sim_s"] = r.SimSeconds;
    state.counters["sim_per_wall"] = r.SimSeconds / r.WallSeconds;
  }
}
BENCHMARK(BM_AutoplayTypicalLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstPlayableFrame(benchmark::State& state) {
  for (auto _ : state) {
    Report r;
    const bool ok = InChild(
        [](const std::string& dataDir) {
          Report report;
          const auto t0 = Clock::now();
          Game game(dataDir, 0, false);
          if (!game.ok) return report;
          game::ScreenReader screen(*game.engine);
          int frames = 0;
          for (; frames < 600; ++frames) {
            game.Step();
            if (screen.Refresh() && screen.Touchable("Map Mission Start Button")) break;
          }
          report.WallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
          report.SimSeconds = frames * kDt;
          report.Ok = frames < 600;
          return report;
        },
        r);
    if (!ok) {
      state.SkipWithError("the map never took a touch");
      return;
    }
    state.SetIterationTime(r.WallSeconds);
    state.counters["frames"] = r.SimSeconds / kDt + 1;
  }
}
BENCHMARK(BM_StartToFirstPlayableFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
const bool kBudgets = bench::SetBudget("BM_StartToFirstPlayableFrame", 300'000);

// The serial of the live level scene (a restart loads a new one); 0 when none is up.
int LevelSceneSerial(eng::Engine& engine) {
  auto& scenes = engine.Scenes();
  for (size_t i = 0; i < scenes.SceneCount(); ++i)
    if (const eng::Scene* s = scenes.GetSceneAt(i); s && s->IsLoaded() && s->GetName().rfind("Level_", 0) == 0) return s->GetSerial();
  return 0;
}

void BM_AutoplayTwentyLevels(benchmark::State& state) {
  for (auto _ : state) {
    Report r;
    const bool ok = InChild(
        [](const std::string& dataDir) {
          Report report;
          const auto t0 = Clock::now();
          Game game(dataDir, 0, true);
          if (!game.ok) return report;
          int serial = 0;
          int64_t lastLoad = 0;
          for (int64_t frame = 0; report.Loads < kMaxLoads; ++frame) {
            game.Step();
            if (const int now = LevelSceneSerial(*game.engine); now != 0 && now != serial) {
              serial = now;
              lastLoad = frame;
              report.RssMbAtLoad[report.Loads] = StatusMb("VmRSS");
              report.HeapMbAtLoad[report.Loads] = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
              report.LevelAtLoad[report.Loads++] = app::LoadedLevelNumber(*game.engine);
              if (app::LoadedLevelNumber(*game.engine) > kLevels) break;
            }
            // A level the player cannot win (one without soldiers) ends the run.
            if (frame - lastLoad > kMaxFramesPerLevel) break;
          }
          report.WallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
          report.SimSeconds = static_cast<double>(game.engine->Clock().FrameCount) * kDt;
          report.PeakMb = StatusMb("VmHWM");
          report.Ok = true;
          return report;
        },
        r);
    if (!ok) {
      state.SkipWithError("the run failed");
      return;
    }
    state.SetIterationTime(r.WallSeconds);
    int levels = 0;
    for (int i = 0; i < r.Loads; ++i) {
      levels = std::max(levels, r.LevelAtLoad[i]);
      std::fprintf(stderr, "  load %2d (level %2d): %.1f MB resident, %.2f MB of heap in use\n", i + 1, r.LevelAtLoad[i], r.RssMbAtLoad[i],
                   r.HeapMbAtLoad[i]);
    }
    state.counters["levels_reached"] = levels;
    state.counters["level_loads"] = r.Loads;
    state.counters["peak_MB"] = r.PeakMb;
    // The trend of the memory at each level load from the second on (the first pays for
    // what is made once), by least squares.
    const auto slope = [&r](const std::array<double, kMaxLoads>& mb) {
      double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
      for (int i = 1; i < r.Loads; ++i) n += 1, sx += i, sy += mb[i], sxx += double(i) * i, sxy += i * mb[i];
      return n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0.0;
    };
    state.counters["KB_per_load"] = slope(r.RssMbAtLoad) * 1024.0;
    state.counters["heap_KB_per_load"] = slope(r.HeapMbAtLoad) * 1024.0;
    state.counters["first_MB"] = r.Loads > 0 ? r.RssMbAtLoad[0] : 0.0;
    state.counters["last_MB"] = r.Loads > 0 ? r.RssMbAtLoad[r.Loads - 1] : 0.0;
    if (r.PeakMb > 200.0) state.SkipWithError("peak memory over 200 MB");
  }
}
BENCHMARK(BM_AutoplayTwentyLevels)->Iterations(1)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
