// Every scene the level lists name is a scene file that loads.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/camera/CameraComponents.h"
#include "engine/core/Application.h"
#include "engine/di/DiComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/config/ConfigLoader.h"
#include "game/config/RootConfig.h"
#include "game/core/GameComponents.h"
#include "game/core/LoadingComponents.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

TEST(LevelScenesTest, EveryListedSceneLoadsFromItsFile) {
  RootConfig root;
  std::vector<eng::ContentError> errors;
  ASSERT_TRUE(ConfigLoader::LoadRoot(std::string(LONGSHOT_CONTENT_DIR) + "/config", root, errors)) << eng::JoinErrors(errors);
  eng::test::TestWorld world;
  eng::Application::SetContentPath(LONGSHOT_CONTENT_DIR);
  auto& registry = eng::ComponentRegistry::Default();
  RegisterEveryComponent(registry);
  eng::SceneFileSource::Install(world.GetEngine());

  std::set<std::string> names = {root.Levels_v1_1->Main.SceneName(), "Loading"};
  for (const LevelsConfig* list : {root.Levels_v1_1.Record.get(), root.Levels_v1_3.Record.get()})
    for (const LevelData& level : list->Levels) names.insert(level.Scene.SceneName());
  EXPECT_GE(names.size(), 22u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto op = world.GetEngine().Scenes().LoadSceneAsync(name);
    ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }, 50));
    EXPECT_FALSE(op->Failed()) << op->Error();
    ASSERT_NE(op->GetScene(), nullptr);
    EXPECT_NE(op->GetScene()->Find("Context"), nullptr) << "every scene names its scope";
    world.GetEngine().Scenes().UnloadSceneAsync(op->GetScene());
    world.Step(3);
  }
}

}  // namespace
}  // namespace game
