/*
 * Runs the real installers against the shipped records and checks that the project, Main and Level
 * scopes fit together. The fixture loads the records, starts the remote settings and registers the
 * installers before it describes two scenes in code. The Level scope has Main as its parent, so a
 * test loads Main first and then Level. Objects are resolved from those scopes and compared by
 * address, which shows what is shared between them and what ends with a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/di/DiSystem.h"
#include "engine/di/SceneContext.h"
#include "game/config/ConfigLoader.h"
#include "game/config/LocalRemoteSettings.h"
#include "game/config/RootConfig.h"
#include "game/core/ActivatorByVersion.h"
#include "game/core/GameController.h"
#include "game/core/GameEvents.h"
#include "game/core/Installers.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"
#include "game/profile/IGameProfileManager.h"
#include "game/ui/UiElem.h"
#include "game/ui/UiNavigator.h"
#include "game/units/IUnitFacade.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;

// Its active state follows the component and its object, so a sleeping object is enough to make an
// inactive unit.
struct FakeUnit : eng::Component, IUnitFacade {
  bool dontCount = false;
  bool IsActive() const override { return IsActiveAndEnabled(); }
  int MissionGoalIndex() const override { return 0; }
  bool DontCountMe() const override { return dontCount; }
};

// The real installers over the shipped tuning records, with scenes built in code.
class CompositionTest : public WorldTest {
 protected:
  void SetUp() override {
    std::vector<eng::ContentError> errors;
    ASSERT_TRUE(ConfigLoader::LoadRoot(std::string(LONGSHOT_CONTENT_DIR) + "/config", root, errors)) << eng::JoinErrors(errors);
    // The process id keeps test programs running side by side out of each other's save folder.
    dataDir = std::filesystem::temp_directory_path() / ("longshot-comp-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id could hold a save, and the profile
    // would then not be that of a new player.
    std::filesystem::remove_all(dataDir);
    remote = std::make_unique<LocalRemoteSettings>(LocalRemoteSettings::Options{});
    remote->Start();
    auto& di = world.GetEngine().GetSubsystem<eng::DiSystem>();
    // Makes the installers known by name, which is how the scene contexts below ask for them.
    RegisterGameInstallers(di.Installers());
    // The project installer gets plain pointers to root and remote, which stay owned by the
    // fixture.
    di.Project().AddInstaller(std::make_unique<ProjectInstaller>(ProjectSettings{&root, remote.get(), (dataDir / "save.dat").string()}));
    di.Project().AddInstaller(std::make_unique<ConfigsInstaller>(root));
    auto& scenes = world.GetEngine().Scenes();
    scenes.RegisterBuilder("Main", [](eng::Scene& s) {
      auto* ctx = s.CreateObject("Context")->AddComponent<eng::SceneContext>();
      ctx->SetInstallers({"MainContextInstaller"});
      eng::GameObject* panel = s.CreateObject("MapPanel");
      // The panel starts inactive, so finding it active later shows that the navigator switched it
      // on.
      panel->SetActive(false);
      panel->AddComponent<UiElem>()->_states = {EUiState::Map};
    });
    scenes.RegisterBuilder("Level", [this](eng::Scene& s) {
      auto* ctx = s.CreateObject("Context")->AddComponent<eng::SceneContext>();
      ctx->SetInstallers({"LevelContextInstaller", "LevelContextUiInstaller"});
      // Objects not bound in the level scope are looked up in Main's, so Main has to be loaded
      // before Level.
      ctx->SetParentScene("Main");
      eng::GameObject* versions = s.CreateObject("Versions");
      auto* act = versions->AddComponent<ActivatorByVersion>();
      act->_v1_1 = versions->CreateChild("Old");
      act->_v1_3 = versions->CreateChild("New");
      // Three units: a target, one marked not to count, one inactive at level start.
      s.CreateObject("Target")->AddComponent<FakeUnit>();
      s.CreateObject("Extra")->AddComponent<FakeUnit>()->dontCount = true;
      eng::GameObject* asleep = s.CreateObject("Asleep");
      asleep->SetActive(false);
      asleep->AddComponent<FakeUnit>();
      (void)this;
    });
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }
  // The scene must be loaded when this is called, since the pointer found by name is dereferenced.
  eng::Container* ScopeOf(const char* name) {
    return world.GetEngine().GetSubsystem<eng::DiSystem>().FindSceneScope(*world.GetEngine().Scenes().GetSceneByName(name));
  }
  void Load(const char* name) {
    auto op = world.GetEngine().Scenes().LoadSceneAsync(name);
    // Loading is asynchronous and advances only while the world steps.
    ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }));
    ASSERT_FALSE(op->Failed()) << op->Error();
  }

  RootConfig root;
  std::unique_ptr<LocalRemoteSettings> remote;
  std::filesystem::path dataDir;
};

TEST_F(CompositionTest, ScopesComeUpWithTheProfileInInnerScopesOnly) {
  Load("Main");
  auto& project = world.GetEngine().GetSubsystem<eng::DiSystem>().Project().Scope();
  EXPECT_EQ(eng::Application::TargetFrameRate(), 60) << "the bootstrap started";
  // TryResolve gives null where nothing is bound, so the absence can be checked without an error.
  EXPECT_EQ(project.TryResolve<GameProfile>(), nullptr) << "not in the project scope itself";
  eng::Container* main = ScopeOf("Main");
  ASSERT_NE(main, nullptr);
  GameProfile* profile = main->TryResolve<GameProfile>();
  ASSERT_NE(profile, nullptr);
  // The inner scope must hand out the manager's own profile. A copy would let changes made in one
  // place go unseen in the other.
  EXPECT_EQ(profile, &project.Resolve<IGameProfileManager>()->Profile()) << "one profile for all";
  EXPECT_EQ(profile->LevelNumber.Value(), 1) << "a new player";
  // The navigator found the panel and the panel took the first state.
  auto* nav = main->Resolve<IUiNavigator>();
  EXPECT_EQ(nav->State().Value(), EUiState::Map);
  EXPECT_TRUE(world.GetEngine().Scenes().GetSceneByName("Main")->Find("MapPanel")->IsActiveSelf());
  // The level list follows the flag.
  EXPECT_EQ(project.Resolve<LevelsConfig>(), &root.BoundLevels());
}

TEST_F(CompositionTest, LevelScopeFeedsTheProxyAndSwitchesVersions) {
  Load("Main");
  Load("Level");
  eng::Container* level = ScopeOf("Level");
  ASSERT_NE(level, nullptr);
  auto* proxy = level->Resolve<LevelProxy>();
  // The proxy is resolved through the level but outlives it, so it has to be told which state is
  // current.
  EXPECT_EQ(proxy->GetLevelState(), level->Resolve<LevelState>());
  eng::Scene* scene = world.GetEngine().Scenes().GetSceneByName("Level");
  // The expected branch is read from the shipped flag, so the test holds for either setting.
  // Exactly one of the two children may be active.
  const bool redesign = root.FeatureFlags->v1_3_First10LevelsRedesign;
  EXPECT_EQ(scene->Find("Versions/New")->IsActiveSelf(), redesign);
  EXPECT_EQ(scene->Find("Versions/Old")->IsActiveSelf(), !redesign);
  // Only the counted, active unit is a target.
  const auto targets = level->ResolveAll<IUnitFacade>();
  // Of the three units, Extra is left out by its own mark and Asleep by being inactive, which
  // leaves one.
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(dynamic_cast<eng::Component*>(targets[0])->GetName(), "Target");
  // The first screen was picked and the one-shot request cleared.
  EXPECT_EQ(level->Resolve<GameEvents>()->OpenMapMode, EOpenMapMode::None);
  // Unloading the level ends its scope; the proxy then reads null rather than a dead state.
  auto op = world.GetEngine().Scenes().UnloadSceneAsync(scene);
  world.StepUntil([&] { return op->IsDone(); });
  // The level's container is gone by now, so only the proxy, held by an outer scope, may still be
  // used.
  EXPECT_EQ(proxy->GetLevelState(), nullptr);
}

}  // namespace
}  // namespace game
