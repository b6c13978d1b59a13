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
#include "game/core/Layers.h"
#include "game/units/BanditArmor.h"
#include "game/units/BanditFacade.h"
#include "game/units/BanditHead.h"
#include "game/units/BanditHelmet.h"
#include "game/units/SoldierChecks.h"
#include "engine/physics/Collider.h"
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

  std::set<std::string> names = {root.Levels_v1_1->Main.SceneName(), "Loading", "SoldiersTest"};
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
    const auto soldierErrors = CheckSoldiers(*op->GetScene());
    EXPECT_TRUE(soldierErrors.empty()) << eng::JoinErrors(soldierErrors);
    world.GetEngine().Scenes().UnloadSceneAsync(op->GetScene());
    world.Step(3);
  }
}

// The soldier prefab as a level places it: each zone sits on or above the collider it
// answers for, on its layer, and every other collider of the body reaches the facade.
TEST(LevelScenesTest, ThePlacedSoldiersZonesSitOnTheirColliders) {
  eng::test::TestWorld world;
  eng::Application::SetContentPath(LONGSHOT_CONTENT_DIR);
  auto& registry = eng::ComponentRegistry::Default();
  RegisterEveryComponent(registry);
  eng::SceneFileSource::Install(world.GetEngine());
  auto op = world.GetEngine().Scenes().LoadSceneAsync("SoldiersTest");
  ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }, 50));
  ASSERT_FALSE(op->Failed()) << op->Error();
  world.Step(2);
  for (const char* name : {"Patrol A", "Boss"}) {
    SCOPED_TRACE(name);
    eng::GameObject* soldier = op->GetScene()->Find(name);
    ASSERT_NE(soldier, nullptr);
    std::vector<eng::Collider*> colliders;
    soldier->GetComponentsInChildren(colliders, true);
    int heads = 0, helmets = 0, vests = 0, bodies = 0;
    for (eng::Collider* c : colliders) {
      const int layer = c->GetGameObject()->GetLayer();
      IDamagable* zone = c->GetGameObject()->GetComponentInParent<IDamagable>(true);
      if (layer == Layers::Weapon) continue;  // the rifle is not a zone
      ASSERT_NE(zone, nullptr) << c->GetGameObject()->GetName();
      if (dynamic_cast<BanditHead*>(zone)) {
        ++heads;
        EXPECT_EQ(layer, Layers::Enemies);
      } else if (dynamic_cast<BanditHelmet*>(zone)) {
        ++helmets;
        EXPECT_EQ(layer, Layers::Armor);
      } else if (dynamic_cast<BanditArmor*>(zone)) {
        ++vests;
        EXPECT_EQ(layer, Layers::Armor);
      } else {
        ++bodies;
        EXPECT_NE(dynamic_cast<BanditFacade*>(zone), nullptr);
        EXPECT_EQ(layer, Layers::Enemies);
      }
    }
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(helmets, 1);
    EXPECT_EQ(vests, 1);
    EXPECT_GE(bodies, 1);
    // The zones follow the model's bones.
    eng::GameObject* head = soldier->Find("Head Hit");
    EXPECT_EQ(head, nullptr) << "the head zone has moved under the model's head bone";
  }
  world.GetEngine().Scenes().UnloadSceneAsync(op->GetScene());
  world.Step(3);
}

}  // namespace
}  // namespace game
