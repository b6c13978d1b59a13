#include "app/Composition.h"

#include <cstdio>

#include "engine/anim/AnimComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/audio/AudioComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/di/DiComponents.h"
#include "engine/di/DiSystem.h"
#include "engine/di/InjectionError.h"
#include "engine/ik/IkComponents.h"
#include "engine/model/ModelComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/spline/SplineComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/config/ConfigLoader.h"
#include "game/config/LocalRemoteSettings.h"
#include "game/config/RootConfig.h"
#include "game/core/GameComponents.h"
#include "game/core/Installers.h"

namespace app {

GameServices::GameServices() = default;
GameServices::~GameServices() = default;

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::ComponentRegistry& r = eng::ComponentRegistry::Default();
  eng::RegisterDiComponents(r);
  eng::RegisterPhysicsComponents(r);
  eng::RegisterNavComponents(r);
  eng::RegisterSplineComponents(r);
  eng::RegisterAnimComponents(r);
  eng::RegisterIkComponents(r);
  eng::RegisterRenderComponents(r);
  eng::RegisterModelComponents(r);
  eng::RegisterCameraComponents(r);
  eng::RegisterUiComponents(r);
  eng::RegisterAudioComponents(r);
  game::RegisterGameComponents(r);
}

bool ComposeGame(eng::Engine& engine, const Options& options, GameServices& out) {
  RegisterAllComponents();
  out.Root = std::make_unique<game::RootConfig>();
  std::vector<eng::ContentError> errors;
  if (!game::ConfigLoader::LoadRoot(eng::Application::ContentPath() + "/config", *out.Root, errors)) {
    std::fprintf(stderr, "longshot: the tuning records are broken:\n%s\n", eng::JoinErrors(errors).c_str());
    return false;
  }
  out.RemoteSettings = std::make_unique<game::LocalRemoteSettings>(
      game::LocalRemoteSettings::Options{options.remoteConfig, eng::Application::PersistentDataPath(), options.remoteDelay});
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

}  // namespace app
