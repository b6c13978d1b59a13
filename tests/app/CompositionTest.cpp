// The real installers and component registration over the shipped tuning records and
// scene files: "Loading" opens, "Main" and the stored level follow, each scope filled in
// its table's order. Run with the redesign flag off and on: the flag picks the level list
// and the version of every versioned piece.
#include <gtest/gtest.h>

#include "engine/assets/PrefabLibrary.h"

#include <algorithm>
#include <filesystem>

#include "app/Composition.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/di/DiSystem.h"
#include "engine/di/SceneContext.h"
#include "game/config/ConfigLoader.h"
#include "game/config/LocalRemoteSettings.h"
#include "game/config/RootConfig.h"
#include "game/core/ActivatorByVersion.h"
#include "game/core/GameController.h"
#include "game/core/GameEvents.h"
#include "game/core/IScenesManager.h"
#include "game/economy/IGcLevel.h"
#include "game/core/Installers.h"
#include "game/core/LevelSettingsOverride.h"
#include "game/gameplay/ITimeController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"
#include "game/profile/IGameProfileManager.h"
#include "game/ui/UiGameplayGoalView.h"
#include "game/ui/UiMapMarkerView.h"
#include "game/ui/UiMapView.h"
#include "game/ui/UiNavigator.h"
#include "game/units/IUnitFacade.h"
#include "game/units/UnitHealth.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;

// The smallest unit a level can offer: a component that also answers the unit interface. The units
// built below differ only in dontCount and in whether their object is active.
struct FakeUnit : eng::Component, IUnitFacade {
  bool dontCount = false;
  bool IsActive() const override { return IsActiveAndEnabled(); }
  int MissionGoalIndex() const override { return 0; }
  bool DontCountMe() const override { return dontCount; }
  UnitHealth& Health() const override { return health; }
  void TakeDamage(const eng::RaycastHit&, int) override {}
  mutable UnitHealth health;
};

// Starts the game for each test and holds what the installers point to. The bool parameter is the
// redesign flag; tests whose outcome depends on it read GetParam() to choose the expected list or
// version.
class CompositionTest : public WorldTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Order matters: records, flag, content path, components and installers are set up before the
  // "Loading" scene is asked for, and the last step waits until a level is in. A fatal failure
  // here makes gtest skip the test body.
  void SetUp() override {
    std::vector<eng::ContentError> errors;
    ASSERT_TRUE(ConfigLoader::LoadRoot(std::string(LONGSHOT_CONTENT_DIR) + "/config", root, errors)) << eng::JoinErrors(errors);
    // Overwrites whatever the shipped record holds, before the installers receive the config, so
    // both variants run from the same files.
    root.FeatureFlags.Record->V13First10LevelsRedesign = GetParam();
    // The process id keeps test processes running side by side out of each other's save folder.
    dataDir = std::filesystem::temp_directory_path() / ("longshot-comp-" + std::to_string(::getpid()));
    // A save left by an earlier run with the same id would break the tests that expect a new
    // player at level 1.
    std::filesystem::remove_all(dataDir);
    eng::Application::SetContentPath(LONGSHOT_CONTENT_DIR);
    app::RegisterAllComponents();
    eng::SceneFileSource::Install(world.GetEngine());
    remote = std::make_unique<LocalRemoteSettings>(LocalRemoteSettings::Options{});
    remote->Start();
    auto& di = world.GetEngine().GetSubsystem<eng::DiSystem>();
    RegisterGameInstallers(di.Installers());
    // The project installer gets root and remote by pointer, so both are fixture members rather
    // than locals.
    di.Project().AddInstaller(std::make_unique<ProjectInstaller>(ProjectSettings{&root, remote.get(), (dataDir / "save.dat").string()}));
    di.Project().AddInstaller(std::make_unique<ConfigsInstaller>(root));
    // A level built in code: versioned objects, three units, and its own settings.
    world.GetEngine().Scenes().RegisterBuilder("TestLevel", [](eng::Scene& s) {
      eng::GameObject* ctxObj = s.CreateObject("Context");
      auto* ctx = ctxObj->AddComponent<eng::SceneContext>();
      // The level's scope gets the level installers and "Main" as its parent scene, so objects of
      // outer scopes, such as LevelProxy, resolve from it too.
      ctx->SetInstallers({"LevelContextInstaller", "LevelContextUiInstaller"});
      ctx->SetParentScene("Main");
      ctxObj->AddComponent<LevelSettingsOverride>()->Settings.M16 = true;
      eng::GameObject* versions = s.CreateObject("Versions");
      auto* act = versions->AddComponent<ActivatorByVersion>();
      act->V1_1 = versions->CreateChild("Old");
      act->V1_3 = versions->CreateChild("New");
      // A target in each version: only the shown one's counts.
      act->V1_1->CreateChild("OldUnit")->AddComponent<FakeUnit>();
      act->V1_3->CreateChild("NewUnit")->AddComponent<FakeUnit>();
      s.CreateObject("Target")->AddComponent<FakeUnit>();
      s.CreateObject("Extra")->AddComponent<FakeUnit>()->dontCount = true;
      eng::GameObject* asleep = s.CreateObject("Asleep");
      // Put to sleep before the component is added, so the unit is inactive from the beginning.
      asleep->SetActive(false);
      asleep->AddComponent<FakeUnit>();
    });
    world.GetEngine().Scenes().LoadSceneAsync("Loading");
    // Main() is null until the scene has a scope, so it is tested before Resolve; the 600 bounds
    // the wait.
    ASSERT_TRUE(world.StepUntil([&] { return Main() && Main()->Resolve<IScenesManager>()->IsLevelLoaded(); }, 600));
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }
  // Looked up afresh at each call, because level scopes come and go with their scenes; null when
  // no scene of that name is found.
  eng::Container* ScopeOf(const std::string& name) {
    eng::Scene* scene = world.GetEngine().Scenes().GetSceneByName(name);
    return scene ? world.GetEngine().GetSubsystem<eng::DiSystem>().FindSceneScope(*scene) : nullptr;
  }
  eng::Container* Main() { return ScopeOf("Main"); }

  RootConfig root;
  std::unique_ptr<LocalRemoteSettings> remote;
  std::filesystem::path dataDir;
};

// Goes inward through a fresh start: project scope, Main scope, then the stored level's scope.
// Shared objects are compared by address, so a second copy with equal contents would fail.
TEST_P(CompositionTest, StartUpBringsTheScopesUpWithTheProfileInInnerScopesOnly) {
  auto& project = world.GetEngine().GetSubsystem<eng::DiSystem>().Project().Scope();
  EXPECT_EQ(eng::Application::TargetFrameRate(), 60) << "the bootstrap started";
  EXPECT_EQ(project.TryResolve<GameProfile>(), nullptr) << "not in the project scope itself";
  GameProfile* profile = Main()->TryResolve<GameProfile>();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile, &project.Resolve<IGameProfileManager>()->Profile()) << "one profile for all";
  EXPECT_EQ(profile->LevelNumber.Value(), 1) << "a new player";
  EXPECT_NE(Main()->TryResolve<IGameController>(), nullptr);
  EXPECT_EQ(Main()->Resolve<IUiNavigator>()->State().Value(), EUiState::Map) << "the first level opens on the map";
  const LevelsConfig* list = (GetParam() ? root.Levels_v1_3 : root.Levels_v1_1).Record.get();
  EXPECT_EQ(project.Resolve<LevelsConfig>(), list) << "the flag's level list";
  // The stored level is in, with its state handed to the proxy.
  eng::Container* level = ScopeOf(Main()->Resolve<IScenesManager>()->GetLevelSceneName());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(project.Resolve<LevelProxy>()->GetLevelState(), level->Resolve<LevelState>());
  // Time is the project's; the level's controller came up with the level, on its own object.
  ASSERT_NE(project.TryResolve<ITimeController>(), nullptr);
  EXPECT_EQ(eng::Time::TimeScale(), 1.f);
  auto* controller = level->TryResolve<LevelController>();
  ASSERT_NE(controller, nullptr);
  // Resolving the controller does not mean it has started, so the world steps on until it has,
  // within a limit of 5.
  EXPECT_TRUE(world.StepUntil([&] { return controller->IsStarted(); }, 5));
  EXPECT_EQ(level->Resolve<LevelState>()->State.Value(), ELevelState::None) << "a level without targets is not won";
  EXPECT_EQ(level->Resolve<GameEvents>()->OpenMapMode, EOpenMapMode::None);
  EXPECT_EQ(level->Resolve<LevelSettings>()->M16, list->Levels[0].Settings.M16) << "the list's settings";
}

// Follows one click on a marker to the panel, the mode name and the markers' Active objects, then
// compares the HUD's goal text with the first level of the flag's list.
TEST_P(CompositionTest, TheMapsMarkersReachTheMapThroughScopesOfTheirOwn) {
  eng::Scene* main = world.GetEngine().Scenes().GetSceneByName("Main");
  ASSERT_NE(main, nullptr);
  std::vector<UiMapMarkerView*> markers;
  main->FindAll(markers, true);
  ASSERT_EQ(markers.size(), 5u) << "the main mode and four special ones";
  auto* map = main->FindOne<UiMapView>(true);
  ASSERT_NE(map, nullptr);
  world.Step(2);
  UiMapMarkerView* wanted = *std::find_if(markers.begin(), markers.end(), [](auto* m) { return m->Type() == EGameMode::Wanted; });
  // Raises the click on the stream directly, so no pointer position or input device is involved.
  wanted->Button.Get()->OnClick.OnNext(eng::Unit{});
  EXPECT_TRUE(map->SpecialMissionPanel.Get()->IsActiveSelf());
  EXPECT_EQ(map->ModeName.Get()->Content, "WANTED") << "the map's record";
  for (UiMapMarkerView* m : markers) EXPECT_EQ(m->Active.Get()->IsActiveSelf(), m == wanted) << static_cast<int>(m->Type());
  // The HUD's goal came from the level's own goal controller.
  auto* goal = main->FindOne<UiGameplayGoalView>(true);
  ASSERT_NE(goal, nullptr);
  const LevelsConfig* list = (GetParam() ? root.Levels_v1_3 : root.Levels_v1_1).Record.get();
  EXPECT_EQ(goal->GoalText.Get()->Content, list->Levels[0].Goals.at(0).Goal);
}

// Loads the level built in SetUp and checks what its scope resolves. With the flag on, the targets
// are NewUnit and Target; with it off, OldUnit and Target. The other version's unit drops out with
// its hidden parent, Extra through dontCount and Asleep by being inactive.
TEST_P(CompositionTest, ALevelsOwnSettingsVersionsAndTargets) {
  auto op = world.GetEngine().Scenes().LoadSceneAsync("TestLevel");
  ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }));
  eng::Container* level = ScopeOf("TestLevel");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->Resolve<LevelSettings>()->M16) << "the scene's own settings win over the list";
  eng::Scene* scene = world.GetEngine().Scenes().GetSceneByName("TestLevel");
  const bool redesign = GetParam();
  EXPECT_EQ(scene->Find("Versions/New")->IsActiveSelf(), redesign);
  EXPECT_EQ(scene->Find("Versions/Old")->IsActiveSelf(), !redesign);
  std::vector<std::string> targets;
  // The name comes from the component side, reached by a cast across, which works because FakeUnit
  // derives from both types.
  for (IUnitFacade* u : level->ResolveAll<IUnitFacade>()) targets.push_back(dynamic_cast<eng::Component*>(u)->GetName());
  // Sorting makes the comparison independent of the order in which the units resolve; the expected
  // names are already in alphabetical order.
  std::sort(targets.begin(), targets.end());
  const std::vector<std::string> expected{redesign ? "NewUnit" : "OldUnit", "Target"};
  EXPECT_EQ(targets, expected) << "marked, inactive and hidden-version units are not targets";
  // Unloading the level ends its scope; the proxy then reads null rather than a dead state.
  auto* proxy = level->Resolve<LevelProxy>();
  auto un = world.GetEngine().Scenes().UnloadSceneAsync(scene);
  world.StepUntil([&] { return un->IsDone(); });
  EXPECT_EQ(proxy->GetLevelState(), nullptr);
}

TEST_P(CompositionTest, LevelChangesLeaveNothingBehind) {
  // Objects alive after one change and after 60 more: the same number (no growth).
  auto* gcLevel = Main()->Resolve<IGcLevelVeil>();
  auto* scenes = Main()->Resolve<IScenesManager>();
  auto change = [&] {
    gcLevel->GoToLevelDeltaInstant(+1);
    ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 200));
    world.Step(3);
  };
  // One change comes before the baseline, so both counts are taken in the same situation: a level
  // reached by a change, not by start-up.
  change();
  // Templates stay cached once loaded: load both decal templates now (the flat one is first
  // asked for by a later M16 level) and the leader (first placed on a later level), so what
  // is counted is only what levels leave behind.
  for (const char* name : {"Decal_Projector", "Decal_Simple", "SoldierBoss"}) ASSERT_NE(eng::Engine::Get().GetSubsystem<eng::PrefabLibrary>().Get(name), nullptr);
  const uint32_t alive = eng::detail::LiveObjectCount();
  for (int i = 0; i < 60; ++i) change();
  EXPECT_EQ(eng::detail::LiveObjectCount(), alive);
  // A new player starts at 1; the first change and the 60 in the loop add 61.
  EXPECT_EQ(Main()->Resolve<IGameProfileManager>()->Profile().LevelNumber.Value(), 62);
  EXPECT_EQ(world.GetEngine().Scenes().SceneCount(), 4u) << "the test scene, Loading, Main and one level";
}

// Runs each test with false and true. The lambda turns the value into the suffix of the test's
// name, where gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RedesignFlag, CompositionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "v1_3" : "v1_1"; });

}  // namespace
}  // namespace game
