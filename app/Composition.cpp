/*
 * Brings up the game or the prototype on an engine, and offers helpers that reach into the running
 * scopes. ComposeGame validates the configuration, starts the remote settings, opens the trace,
 * adds the installers and then builds the project scope; a failure on the way returns false with a
 * message on stderr. The installers are given pointers and references into GameServices, so that
 * object has to stay alive as long as the scopes do. The helpers look the scopes up afresh on each
 * call and return false or 0 until a level is up, so they can be called again until they succeed.
 */
#include "app/Composition.h"
#include "game/ui/UiNavigator.h"
#include "game/ui/IUiGameplayView.h"
#include "game/gameplay/IThermalController.h"
#include "game/ui/IUiScopeController.h"
#include "game/gameplay/LevelState.h"
#include "game/core/IScenesManager.h"
#include "game/core/GameEvents.h"
#include "engine/di/Container.h"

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
#include "game/profile/GameProfile.h"
#include "game/profile/IGameProfileManager.h"
#include "game/prototype/PrototypeProgram.h"
#include "game/services/TraceObservers.h"
#include "game/services/TraceWriter.h"

namespace app {

// Constructor and destructor are defined here because the header only forward-declares the member
// types, and unique_ptr needs the complete type to delete its object.
GameServices::GameServices() = default;
// Members are destroyed in reverse order of declaration: the trace reference, the remote settings,
// then the root config.
GameServices::~GameServices() = default;

// Both compose functions call this; the static flag makes later calls return at once, so the
// components enter the default registry a single time.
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
  // An unusable persistent folder is passed on as an empty path. The delay keeps its optional
  // form, in which no value means the remote settings never arrive.
  out.RemoteSettings = std::make_unique<game::LocalRemoteSettings>(
      game::LocalRemoteSettings::Options{options.remoteConfig,
                                         eng::Application::PersistentDataUsable() ? eng::Application::PersistentDataPath() : std::string(),
                                         options.remoteDelay});
  out.RemoteSettings->Start();
  eng::SceneFileSource::Install(engine);
  if (!options.trace.empty()) {
    std::string error;
    // The clock is a callback, so frame and time are read when it is called and not when the trace
    // is opened. It captures the engine by reference, so the engine must outlive its use.
    out.Trace = game::TraceWriter::Open(
        options.trace, [&engine] { return game::TraceClock{engine.Clock().FrameCount, engine.Clock().Time}; }, error);
    if (!out.Trace) {
      std::fprintf(stderr, "longshot: %s\n", error.c_str());
      return false;
    }
    game::TraceSceneLoads(engine, out.Trace);
  }
  // Add installers before the first Scope() call below, which brings the project scope up.
  auto& di = engine.GetSubsystem<eng::DiSystem>();
  game::RegisterGameInstallers(di.Installers());
  di.Project().AddInstaller(std::make_unique<game::ProjectInstaller>(game::ProjectSettings{out.Root.get(), out.RemoteSettings.get(), {}}));
  di.Project().AddInstaller(std::make_unique<game::ConfigsInstaller>(*out.Root));
  if (out.Trace) di.Project().AddInstaller(std::make_unique<game::TraceInstaller>(out.Trace));
  // The project scope comes up first, before any scene scope; a wiring fault stops here.
  try {
    eng::Container& project = di.Project().Scope();
    // Level 0 leaves the profile as it stands. Otherwise the new number is set once the scope can
    // supply the profile and is saved at once, so it also holds for later runs. A failed save
    // stops the start.
    if (options.level > 0) {
      game::IGameProfileManager* profiles = project.TryResolve<game::IGameProfileManager>();
      if (!profiles) {
        std::fprintf(stderr, "longshot: --level: the game has no profile\n");
        return false;
      }
      profiles->Profile().LevelNumber.SetValue(options.level);
      if (!profiles->Save()) {
        std::fprintf(stderr, "longshot: --level %d: the profile could not be saved\n", options.level);
        return false;
      }
    }
  } catch (const eng::InjectionError& e) {
    // Catches faults from building the scope and from resolving the profile for --level alike.
    std::fprintf(stderr, "longshot: %s\n", e.what());
    return false;
  }
  return true;
}

namespace {
// The main scene's scope and the running level's, once both are up.
bool LevelScopes(eng::Engine& engine, eng::Container*& mainScope, eng::Container*& levelScope) {
  // Follows a chain where each link needs the one before: main scene, its scope, scenes manager,
  // loaded level, level scene, level scope. A missing link gives false. mainScope may already be
  // set by then, so use the two pointers only after true.
  eng::Scene* main = engine.Scenes().GetSceneByName("Main");
  mainScope = main ? engine.GetSubsystem<eng::DiSystem>().FindSceneScope(*main) : nullptr;
  auto* scenes = mainScope ? mainScope->TryResolve<game::IScenesManager>() : nullptr;
  if (!scenes || !scenes->IsLevelLoaded()) return false;
  eng::Scene* levelScene = engine.Scenes().GetSceneByName(scenes->GetLevelSceneName());
  levelScope = levelScene ? engine.GetSubsystem<eng::DiSystem>().FindSceneScope(*levelScene) : nullptr;
  return levelScope != nullptr;
}
}  // namespace

bool OpenScreen(eng::Engine& engine, int uiState, bool zoom) {
  eng::Container* scope = nullptr;
  eng::Container* level = nullptr;
  if (!LevelScopes(engine, scope, level)) return false;
  const auto state = static_cast<game::EUiState>(uiState);
  // The level is failed before the screen is set below, so whatever reacts to the new screen finds
  // the level state in place.
  if (state == game::EUiState::Fail)
    if (auto* levelState = level->TryResolve<game::LevelState>()) levelState->State.SetValue(game::ELevelState::Fail);
  // The arsenal as the map's start button opens it: on the way into the mission.
  if (state == game::EUiState::Arsenal)
    if (auto* events = scope->TryResolve<game::GameEvents>()) events->IsArsenalPlayState = true;
  // The navigator is required, hence Resolve; the other lookups in this function are optional and
  // are skipped when they give null.
  scope->Resolve<game::IUiNavigator>()->SetState(state);
  // The slider is asked of the main scope and the handle of the level's scope. Either may be
  // missing, and the function still returns true.
  if (zoom) {
    // The flat scope zooms by the HUD's slider, the 3D one by its handle: raise both.
    if (auto* view = scope->TryResolve<game::IUiGameplayView>()) view->SetZoomSlider(1.f);
    if (auto* scopeController = level->TryResolve<game::IUiScopeController>()) scopeController->SetHandle01(1.f);
  }
  return true;
}

bool SwitchThermalOn(eng::Engine& engine) {
  eng::Container* scope = nullptr;
  eng::Container* level = nullptr;
  // level is still null when LevelScopes fails early, so the conditional must guard the lookup.
  auto* vision = LevelScopes(engine, scope, level) ? level->TryResolve<game::IThermalController>() : nullptr;
  if (!vision) return false;
  vision->SetThermal(true);
  return true;
}

int LoadedLevelNumber(eng::Engine& engine) {
  eng::Scene* main = engine.Scenes().GetSceneByName("Main");
  eng::Container* scope = main ? engine.GetSubsystem<eng::DiSystem>().FindSceneScope(*main) : nullptr;
  auto* scenes = scope ? scope->TryResolve<game::IScenesManager>() : nullptr;
  auto* profiles = scope ? scope->TryResolve<game::IGameProfileManager>() : nullptr;
  // The number comes from the profile and not from the loaded scene, so IsLevelLoaded is what
  // holds it back until a level is up.
  if (!scenes || !profiles || !scenes->IsLevelLoaded()) return 0;
  return profiles->Profile().LevelNumber.Value();
}

// Reads only the trace and autoplay options, and leaves Root and RemoteSettings in out untouched.
bool ComposePrototype(eng::Engine& engine, const Options& options, GameServices& out) {
  RegisterAllComponents();
  auto& program = engine.GetSubsystem<game::proto::PrototypeProgram>();
  if (!options.trace.empty()) {
    std::string error;
    out.Trace = game::TraceWriter::Open(
        options.trace, [&engine] { return game::TraceClock{engine.Clock().FrameCount, engine.Clock().Time}; }, error);
    if (!out.Trace) {
      std::fprintf(stderr, "longshot: %s\n", error.c_str());
      return false;
    }
    game::TraceSceneLoads(engine, out.Trace);
    // Handed over before Start, so events raised during the start can already reach the writer.
    program.SetTrace(out.Trace);
  }
  std::vector<std::string> errors;
  if (program.Start(eng::Application::ContentPath(), errors)) {
    if (options.autoplay) program.StartAutoplay();
    return true;
  }
  std::fprintf(stderr, "longshot: the prototype cannot start:\n");
  for (const std::string& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
  return false;
}

}  // namespace app
