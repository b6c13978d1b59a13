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
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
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
  eng::Random::SetSeed(opt.seed);

  eng::Engine engine;
  if (!opt.headless && !engine.GetSubsystem<eng::Window>().Open({})) {
    std::fprintf(stderr, "longshot: no window (use --headless to run without one)\n");
    return 1;
  }
  engine.GetSubsystem<eng::RenderSystem>();
  app::GameServices services;
  if (opt.prototype) {
    if (!app::ComposePrototype(engine)) return 1;
  } else {
    if (!app::ComposeGame(engine, opt, services)) return 1;
    // The game starts from its loading scene; a content folder without one shows the demo.
    if (!opt.demo && engine.Scenes().CanLoad("Loading")) engine.Scenes().LoadSceneAsync("Loading");
    else app::BuildDemoScene(*engine.Scenes().CreateScene("Demo"));
  }

  // Screenshots and headless runs step a fixed dt so the same frame shows the same picture.
  const bool fixedStep = opt.headless || !opt.screenshot.empty();
  const int frames = opt.frames >= 0 ? opt.frames : (opt.headless ? 600 : INT_MAX);
  bool shotDone = false;
  int exitCode = 0;
  auto last = std::chrono::steady_clock::now();
  bool screenOpened = opt.uiState == 0;
  for (int i = 0; i < frames && !eng::Application::QuitRequested() && !shotDone; ++i) {
    if (!screenOpened) screenOpened = app::OpenScreen(engine, opt.uiState, opt.zoom);
    if (!opt.screenshot.empty() && i == opt.screenshotFrame - 1)
      app::CaptureScreenshot(opt.screenshot, [&](bool ok) {
        shotDone = true;
        exitCode = ok ? 0 : 1;
      });
    const auto now = std::chrono::steady_clock::now();
    const float realDt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Step(fixedStep ? opt.dt : realDt);
  }
  eng::Log::Infof("Longshot", "ran {} frames", engine.Clock().FrameCount);
  return exitCode;
}
