// longshot: the program. Parses the command line, sets up the engine and runs frames,
// in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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
  const int frames = opt.frames >= 0 ? opt.frames : 600;
  for (int i = 0; i < frames && !eng::Application::QuitRequested(); ++i) engine.Step(opt.dt);
  eng::Log::Infof("Longshot", "ran {} frames", engine.Clock().frameCount);
  return 0;
}
