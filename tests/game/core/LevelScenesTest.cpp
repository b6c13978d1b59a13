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
#include "engine/anim/Animator.h"
#include "game/gameplay/HeroAnimator.h"
#include "game/gameplay/HeroWeapon.h"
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
// answers for, on its layer, and every other collider of the body reaches the facade; the
// same check validate_content runs on every scene.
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
  std::vector<BanditFacade*> soldiers;
  op->GetScene()->FindAll(soldiers, true);
  EXPECT_EQ(soldiers.size(), 5u);
  const auto errors = CheckSoldierZones(*op->GetScene());
  EXPECT_TRUE(errors.empty()) << eng::JoinErrors(errors);
  // A zone knocked off its layer, and a head zone left on the root, are named.
  eng::GameObject* boss = op->GetScene()->Find("Boss");
  ASSERT_NE(boss, nullptr);
  eng::GameObject* head = boss->GetComponentInChildren<BanditHead>(true)->GetGameObject();
  head->SetLayer(Layers::Default);
  head->GetTransform()->SetParent(boss->GetTransform());
  const auto broken = CheckSoldierZones(*op->GetScene());
  ASSERT_EQ(broken.size(), 2u) << eng::JoinErrors(broken);
  EXPECT_EQ(broken[0].Path, "Boss/Head Hit");
  EXPECT_NE(broken[0].Message.find("head collider on layer 0"), std::string::npos) << broken[0].Message;
  EXPECT_NE(broken[1].Message.find("did not move under"), std::string::npos) << broken[1].Message;
  world.GetEngine().Scenes().UnloadSceneAsync(op->GetScene());
  world.Step(3);
}

// Every rifle of the shipped hero rig has the rifle's animator: the reload has its length
// (the reload speed is set from it) and moves the model and the muzzle with the "rifle" bone.
TEST(LevelScenesTest, TheHerosRiflesPlayTheirAnimationsOnTheirModels) {
  eng::test::TestWorld world;
  eng::Application::SetContentPath(LONGSHOT_CONTENT_DIR);
  auto& registry = eng::ComponentRegistry::Default();
  RegisterEveryComponent(registry);
  eng::SceneFileSource::Install(world.GetEngine());
  auto op = world.GetEngine().Scenes().LoadSceneAsync("SoldiersTest");
  ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }, 50));
  ASSERT_FALSE(op->Failed()) << op->Error();
  std::vector<HeroWeapon*> rifles;
  op->GetScene()->FindAll(rifles, true);
  ASSERT_GE(rifles.size(), 13u);
  for (HeroWeapon* rifle : rifles) {
    SCOPED_TRACE(rifle->GetGameObject()->GetName());
    rifle->GetGameObject()->SetActive(true);
    world.Step();
    eng::Animator* animator = rifle->Animator.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_GT(animator->GetClipLength(HeroAnimator::AN_Reload), 1.f);
    const eng::Vec3 muzzle = rifle->Muzzle->GetPosition();
    animator->CrossFadeInFixedTime(HeroAnimator::AN_Reload, 0.f);
    world.Step(30);
    EXPECT_GT(glm::distance(rifle->Muzzle->GetPosition(), muzzle), 0.02f) << "the muzzle rides on the animated rifle";
    rifle->GetGameObject()->SetActive(false);
  }
  world.GetEngine().Scenes().UnloadSceneAsync(op->GetScene());
  world.Step(3);
}

}  // namespace
}  // namespace game
