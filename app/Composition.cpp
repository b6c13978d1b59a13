#include "app/Composition.h"

#include <cstdio>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/di/DiSystem.h"
#include "engine/di/InjectionError.h"
#include "game/config/ContentValidator.h"
#include "game/config/LocalRemoteSettings.h"
#include "game/config/RootConfig.h"
#include "game/core/GameComponents.h"
#include "game/core/Installers.h"
#include "game/prototype/PrototypeProgram.h"

namespace app {

GameServices::GameServices() = default;
GameServices::~GameServices() = default;

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  game::RegisterEveryComponent(eng::ComponentRegistry::Default());
  game::proto::RegisterPrototypeComponents(eng::ComponentRegistry::Default());
}

bool ComposeGame(eng::Engine& engine, const Options& options, GameServices& out) {
  RegisterAllComponents();
  out.Root = std::make_unique<game::RootConfig>();
  // The same checks as the content validator: a value it rejects never reaches play.
  const std::vector<eng::ContentError> errors = game::ValidateConfigFolder(eng::Application::ContentPath() + "/config", out.Root.get());
  if (!errors.empty()) {
    std::fprintf(stderr, "longshot: the tuning records are broken:\n%s\n", eng::JoinErrors(errors).c_str());
    return false;
  }
  out.RemoteSettings = std::make_unique<game::LocalRemoteSettings>(
      game::LocalRemoteSettings::Options{options.remoteConfig,
                                         eng::Application::PersistentDataUsable() ? eng::Application::PersistentDataPath() : std::string(),
                                         options.remoteDelay});
  out.RemoteSettings->Start();
  eng::SceneFileSource::Install(engine);
  auto& di = engine.GetSubsystem<eng::DiSystem>();
  game::RegisterGameInstallers(di.Installers());
  di.Project().AddInstaller(std::make_unique<game::ProjectInstaller>(game::ProjectSettings{out.Root.get(), out.RemoteSettings.get(), {}}));
  di.Project().AddInstaller(std::make_unique<game::ConfigsInstaller>(*out.Root));
  // The project scope comes up first, before any scene scope; a wiring fault stops here.
  try {
    di.Project().Scope();
  } catch (const eng::InjectionError& e) {
    std::fprintf(stderr, "longshot: %s\n", e.what());
    return false;
  }
  return true;
}

bool ComposePrototype(eng::Engine& engine) {
  RegisterAllComponents();
  std::vector<std::string> errors;
  if (engine.GetSubsystem<game::proto::PrototypeProgram>().Start(eng::Application::ContentPath(), errors)) return true;
  std::fprintf(stderr, "longshot: the prototype cannot start:\n");
  for (const std::string& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
  return false;
}

}  // namespace app
