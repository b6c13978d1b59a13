// longshot: the program. Parses the command line, sets up the engine and runs frames,
// in a window or headless.
#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Composition.h"
#include "app/DemoScene.h"
#include "app/Screenshot.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputRecord.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/profile/StoredProfileJson.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "longshot: %s\n\n%s", parsed.error.c_str(), app::HelpText().c_str());
    return 2;
  }
  const app::Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("longshot %s\n", LONGSHOT_VERSION);
    return 0;
  }

  eng::Application::SetVersion(LONGSHOT_VERSION);
  eng::Application::SetContentPath(opt.contentDir.empty() ? LONGSHOT_CONTENT_DIR : opt.contentDir);
  if (!opt.dataDir.empty()) eng::Application::SetPersistentDataPath(opt.dataDir);
  if (opt.printProfile) {
    std::fputs(game::StoredProfileJson().c_str(), stdout);
    return 0;
  }
  eng::Application::SetHeadless(opt.headless);
  // A replay runs on the seed and frame step it was recorded with.
  eng::InputRecord replay;
  if (!opt.replay.empty()) {
    std::string error;
    if (!eng::ReadInputRecord(opt.replay, replay, error)) {
      std::fprintf(stderr, "longshot: %s\n", error.c_str());
      return 2;
    }
  }
  const uint64_t seed = opt.replay.empty() ? opt.seed : replay.Seed;
  const float dt = opt.replay.empty() ? opt.dt : replay.Dt;
  eng::Random::SetSeed(seed);

  eng::Engine engine;
  if (!opt.headless && !engine.GetSubsystem<eng::Window>().Open({})) {
    std::fprintf(stderr, "longshot: no window (use --headless to run without one)\n");
    return 1;
  }
  engine.GetSubsystem<eng::RenderSystem>();
  auto& input = engine.GetSubsystem<eng::InputSystem>();
  std::unique_ptr<eng::InputRecorder> recorder;
  if (!opt.record.empty()) {
    std::string error;
    recorder = eng::InputRecorder::Open(opt.record, input, seed, dt, error);
    if (!recorder) {
      std::fprintf(stderr, "longshot: %s\n", error.c_str());
      return 1;
    }
  }
  std::unique_ptr<eng::InputReplayer> replayer;
  if (!opt.replay.empty()) replayer = std::make_unique<eng::InputReplayer>(engine, input, std::move(replay));
  app::GameServices services;
  std::unique_ptr<game::AutoPlayer> player;
  if (opt.prototype) {
    if (!app::ComposePrototype(engine, opt, services)) return 1;
  } else {
    if (!app::ComposeGame(engine, opt, services)) return 1;
    // The game starts from its loading scene; a content folder without one shows the demo.
    if (!opt.demo && engine.Scenes().CanLoad("Loading")) engine.Scenes().LoadSceneAsync("Loading");
    else app::BuildDemoScene(*engine.Scenes().CreateScene("Demo"));
    if (opt.autoplay) player = std::make_unique<game::AutoPlayer>(engine, input);
  }

  // Screenshots, headless runs and records step a fixed dt so the same frame shows the same
  // picture and a replay repeats its run.
  const bool fixedStep = opt.headless || !opt.screenshot.empty() || !opt.record.empty() || !opt.replay.empty();
  // The prototype's built-in player ends the run itself, when its last level is cleared.
  const bool selfEnding = opt.prototype && opt.autoplay;
  const int frames = opt.frames >= 0 ? opt.frames : (opt.headless && !selfEnding ? 600 : INT_MAX);
  bool shotDone = false;
  int exitCode = 0;
  auto last = std::chrono::steady_clock::now();
  bool screenOpened = opt.uiState == 0;
  // Thermal vision waits for the scope to come up and the soldiers' bodies to be built.
  int thermalCountdown = opt.thermal ? 30 : -1;
  bool stopLevelReached = false;
  for (int i = 0; i < frames && !eng::Application::QuitRequested() && !shotDone && !stopLevelReached; ++i) {
    if (!screenOpened) screenOpened = app::OpenScreen(engine, opt.uiState, opt.zoom);
    if (screenOpened && thermalCountdown >= 0 && --thermalCountdown < 0 && !app::SwitchThermalOn(engine)) thermalCountdown = 0;
    if (!opt.screenshot.empty() && i == opt.screenshotFrame - 1)
      app::CaptureScreenshot(opt.screenshot, [&](bool ok) {
        shotDone = true;
        exitCode = ok ? 0 : 1;
      });
    const auto now = std::chrono::steady_clock::now();
    const float realDt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Step(fixedStep ? dt : realDt);
    stopLevelReached = opt.stopAtLevel > 0 && app::LoadedLevelNumber(engine) == opt.stopAtLevel;
  }
  eng::Log::Infof("Longshot", "ran {} frames", engine.Clock().FrameCount);
  if (opt.stopAtLevel > 0 && !stopLevelReached) {
    std::fprintf(stderr, "longshot: level %d was not reached in %lld frames\n", opt.stopAtLevel,
                 static_cast<long long>(engine.Clock().FrameCount));
    return 3;
  }
  return exitCode;
}
