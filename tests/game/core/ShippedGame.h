// The real installers over the shipped tuning records and scene files: "Loading" opens,
// "Main" and the stored level follow, each scope filled in its table's order.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/camera/CameraComponents.h"
#include "engine/core/Application.h"
#include "engine/di/DiComponents.h"
#include "engine/di/DiSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/config/ConfigLoader.h"
#include "game/config/LocalRemoteSettings.h"
#include "game/config/RootConfig.h"
#include "game/core/GameComponents.h"
#include "game/core/IScenesManager.h"
#include "game/core/Installers.h"
#include "tests/support/TestWorld.h"

namespace game::test {

class ShippedGame : public eng::test::WorldTest {
 protected:
  // beforeLoading runs once everything is registered, before "Loading" is asked for (a
  // test's own scene builders go there). Returns once the stored level is in.
  void StartGame(const std::function<void(eng::Engine&)>& beforeLoading = {}) {
    std::vector<eng::ContentError> errors;
    ASSERT_TRUE(ConfigLoader::LoadRoot(std::string(LONGSHOT_CONTENT_DIR) + "/config", root, errors)) << eng::JoinErrors(errors);
    dataDir = std::filesystem::temp_directory_path() / ("longshot-game-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    eng::Application::SetContentPath(LONGSHOT_CONTENT_DIR);
    auto& registry = eng::ComponentRegistry::Default();
    RegisterEveryComponent(registry);
    eng::SceneFileSource::Install(world.GetEngine());
    remote = std::make_unique<LocalRemoteSettings>(LocalRemoteSettings::Options{});
    remote->Start();
    auto& di = world.GetEngine().GetSubsystem<eng::DiSystem>();
    RegisterGameInstallers(di.Installers());
    di.Project().AddInstaller(std::make_unique<ProjectInstaller>(ProjectSettings{&root, remote.get(), (dataDir / "save.dat").string()}));
    di.Project().AddInstaller(std::make_unique<ConfigsInstaller>(root));
    if (beforeLoading) beforeLoading(world.GetEngine());
    world.GetEngine().Scenes().LoadSceneAsync("Loading");
    ASSERT_TRUE(world.StepUntil([&] { return Main() && Main()->Resolve<IScenesManager>()->IsLevelLoaded(); }, 600));
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  eng::Container* ScopeOf(const std::string& name) {
    eng::Scene* scene = world.GetEngine().Scenes().GetSceneByName(name);
    return scene ? world.GetEngine().GetSubsystem<eng::DiSystem>().FindSceneScope(*scene) : nullptr;
  }
  eng::Container* Main() { return ScopeOf("Main"); }
  eng::Container* Level() { return Main() ? ScopeOf(Main()->Resolve<IScenesManager>()->GetLevelSceneName()) : nullptr; }

  RootConfig root;
  std::unique_ptr<LocalRemoteSettings> remote;
  std::filesystem::path dataDir;
};

}  // namespace game::test
