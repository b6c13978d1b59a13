// The start-up sequence and a level change on the shipped scene files: "Loading" opens,
// asks for "Main", "Main" loads the stored level behind the veil, and the loading screen
// goes once everything is in and the remote settings are ready.
#include <gtest/gtest.h>

#include "app/Composition.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/DiSystem.h"
#include "engine/ui/Graphic.h"
#include "game/config/ConfigLoader.h"
#include "game/config/RootConfig.h"
#include "game/core/ActiveSceneSetter.h"
#include "engine/rx/Subject.h"
#include "game/core/GameEvents.h"
#include "game/core/Installers.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/HeroFacade.h"
#include "game/gameplay/HeroInstaller.h"
#include "game/gameplay/DecalSpawner.h"
#include "game/gameplay/EffectsSpawner.h"
#include "game/units/AgentInstaller.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/ui/IUiScopeView.h"
#include "game/core/GameComponents.h"
#include "game/core/LoadingComponents.h"
#include "game/core/ScenesManager.h"
#include "game/core/UiLoading.h"
#include "game/core/Veil.h"
#include "game/economy/GcLevelVeil.h"
#include "game/economy/GcProposals.h"
#include "game/economy/GcUnlocks.h"
#include "game/economy/GcUpgrades.h"
#include "game/economy/GcWeapon.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/TimeController.h"
#include "game/gameplay/ZoomController.h"
#include "game/input/Input.h"
#include "game/input/Sensor.h"
#include "game/ui/UiNavigator.h"
#include "tests/game/core/LoadingFakes.h"
#include "tests/game/economy/EconomyFakes.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

// Turns a lambda into an installer, so the fixture can write a scope's bindings at the place where
// it registers them. InstallBindings only passes the container on, so whatever the lambda captures
// has to be alive at that call.
struct Fn final : eng::IInstaller {
  explicit Fn(std::function<void(eng::Container&)> f) : fn(std::move(f)) {}
  void InstallBindings(eng::Container& c) override { fn(c); }
  std::function<void(eng::Container&)> fn;
};

// A fire button nobody presses.
class HoldFire final : public IGameplayInput {
 public:
  const eng::IReadOnlyReactiveProperty<float>& VirtualZoomSlider() const override { return _slider; }
  const eng::IReadOnlyReactiveProperty<bool>& IsFire() const override { return _fire; }
  const eng::IObservable<eng::Unit>& OnFire() const override { return _tap; }

 private:
  eng::ReactiveProperty<float> _slider{0.f};
  eng::ReactiveProperty<bool> _fire{false};
  eng::Subject<eng::Unit> _tap;
};

// Builds the game's scopes by hand around the shipped configuration and scene files. The project
// scope gets the fakes and the config records; factories registered under installer names supply
// the other scopes. A test then loads "Loading", steps the world and reads the outcome from the
// scenes, the fakes and levelScopes.
class StartupTest : public eng::test::WorldTest {
 protected:
  StartupTest() : di(world.GetEngine().GetSubsystem<eng::DiSystem>()) {
    std::vector<eng::ContentError> errors;
    // The records are loaded first because the lambdas below dereference root when they run. The
    // check is an EXPECT since the fatal ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(ConfigLoader::LoadRoot(std::string(LONGSHOT_CONTENT_DIR) + "/config", root, errors)) << eng::JoinErrors(errors);
    eng::Application::SetContentPath(LONGSHOT_CONTENT_DIR);
    eng::Application::SetVersion("1.2.3");
    app::RegisterAllComponents();
    eng::SceneFileSource::Install(world.GetEngine());

    // The parts of the scopes' tables this module provides, in their order.
    di.Project().AddInstaller(std::make_unique<Fn>([this](eng::Container& c) {
      // The game resolves these same fake objects, so a test steers it through remote.ready and
      // counts its saves in profile.saves.
      c.BindInstance<IRemoteConfig>(remote);
      c.BindInstance<IGameProfileManager>(profile);
      c.Bind<GcUpgrades>().As<IGcUpgrades>();
      c.Bind<GcUnlocks>().As<IGcUnlocks>();
      c.Bind<GcProposals>().As<IGcProposals>();
      c.Bind<ScenesManager>().As<IScenesManager>();
      c.BindInstance(*root.Balance.Record);
      c.BindInstance(*root.Unlocks.Record);
      c.BindInstance(*root.UI.Record);
      // Both tables have one type, the LevelsConfig that the level installer resolves below. The
      // flag decides which content stands behind it: Levels_v1_3 when it is on, Levels_v1_1 when
      // it is off.
      c.BindInstance(root.FeatureFlags->V13First10LevelsRedesign ? *root.Levels_v1_3.Record : *root.Levels_v1_1.Record);
      c.BindInstance(*root.Weapons.Record);
      c.BindInstance(*root.Gameplay.Record);
      // What the touch controls of "Main" and the hero rig of each level reach for.
      c.BindInstance(*root.Camera.Record);
      c.BindInstance(*root.Time.Record);
      c.BindInstance(*root.Ragdoll.Record);
      // What the levels' soldiers reach for.
      c.BindInstance(*root.Agent.Record);
      c.BindInstance(*root.LevelHealth.Record);
      c.BindInstance(*root.Traps.Record);
      c.BindInstance(*root.Animation.Record);
      c.BindInstance(*root.FeatureFlags.Record);
      c.BindInstance(*root.Prefabs.Record);
      c.Bind<TimeController>().As<ITimeController, eng::IInitializable, eng::IDisposable>();
    }));
    // The name is a key and the lambda a factory: a call makes a new installer, so a level that
    // replaces another gets its bindings set up afresh.
    di.Installers().Add("LoadingContextInstaller", [] {
      return std::make_unique<Fn>([](eng::Container& c) { c.Bind<UiLoading>().As<IUiLoading>().FromComponent(); });
    });
    di.Installers().Add("MainContextInstaller", [] {
      return std::make_unique<Fn>([](eng::Container& c) {
        c.Bind<ActiveSceneSetter>();
        c.Bind<GcLevelVeil>().As<IGcLevel, IGcLevelVeil>();
        c.Bind<UiNavigator>().As<IUiNavigator>().AndSelf();
        c.Bind<Veil>().As<IVeil>().FromComponent();
        c.Bind<ZoomController>().As<IZoomController, eng::IInitializable, eng::IDisposable>();
        c.Bind<Input>().As<IInput, eng::IInitializable, eng::IDisposable>();
        c.Bind<Sensor>().FromComponents();
      });
    });
    di.Installers().Add("LevelContextInstaller", [this] {
      return std::make_unique<Fn>([this](eng::Container& c) {
        c.BindInstance(profile.Profile());
        c.Bind<GcWeapon>().As<IGcWeapon>();
        // LevelsConfig is bound in the project scope and IGcLevel in the main scope, so a level
        // scope can be built only once "Main" is up. A scene index without an entry yields null,
        // and the level then runs on default LevelSettings.
        const auto* level = c.Resolve<LevelsConfig>()->LevelAt(c.Resolve<IGcLevel>()->LevelSceneIndex());
        c.BindValue(level ? level->Settings : LevelSettings{});
        c.Bind<HeroState>().As<eng::IInitializable, eng::IDisposable>().AndSelf();
        // What the hero rig of each level reaches for.
        c.Bind<GameEvents>();
        c.Bind<LevelEvents>();
        c.Bind<LevelState>().AndSelf();
        c.Bind<HoldFire>().As<IGameplayInput>();
        c.Bind<ScreenCentreScopeView>().As<IUiScopeView>();
        c.Bind<HeroFacade>().FromComponent().As<IHeroFacade>();
        LevelContextInstaller::InstallPools(c);
        c.Bind<EffectsSpawner>().As<IEffectsSpawner>();
        c.Bind<DecalSpawner>().As<IDecalSpawner>();
        // Raised as the last step of the level bindings, so it counts installers that ran to their
        // end: 1 after start-up, 2 after one level change.
        ++levelScopes;
      });
    });
    di.Installers().Add("LevelContextUiInstaller", [] { return std::make_unique<Fn>([](eng::Container&) {}); });
    di.Installers().Add("HeroInstaller", [] { return std::make_unique<HeroInstaller>(); });
    di.Installers().Add("AgentInstaller", [] { return std::make_unique<AgentInstaller>(); });
  }

  eng::Scene* Scene(const std::string& name) { return world.GetEngine().Scenes().GetSceneByName(name); }
  template <class T>
  T* Find(const std::string& scene) {
    eng::Scene* s = Scene(scene);
    return s ? s->FindOne<T>(true) : nullptr;
  }
  // The covering picture is the object named "Veil" found from the one that carries the Veil
  // component. The tests read the two apart: the component's object must be active once "Main"
  // starts, while this one is active while the screen is covered.
  eng::GameObject* VeilImage() {
    Veil* veil = Find<Veil>("Main");
    return veil ? veil->GetGameObject()->Find("Veil") : nullptr;
  }

  // Refers to a subsystem of the engine inside world. The initialiser list may use world because
  // the WorldTest base is constructed before the members of this class.
  eng::DiSystem& di;
  RootConfig root;
  FakeRemoteConfig remote;
  FakeProfileManager profile;
  int levelScopes = 0;
};

TEST_F(StartupTest, LoadingMainAndTheStoredLevelComeUpAndTheLoadingScreenWaitsForRemoteSettings) {
  // Set before anything loads, because the level scene is picked from the stored number.
  profile.Profile().LevelNumber.SetValue(23);  // folds onto the third scene
  auto op = world.GetEngine().Scenes().LoadSceneAsync("Loading");
  ASSERT_TRUE(world.StepUntil([&] { return op->IsDone(); }));
  ASSERT_FALSE(op->Failed()) << op->Error();
  UiLoading* loading = Find<UiLoading>("Loading");
  ASSERT_NE(loading, nullptr);

  auto* scenes = di.Project().Scope().Resolve<IScenesManager>();
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 300));
  // The message may call front() since gtest evaluates the streamed part only when the assertion
  // fails, and then the list is not empty.
  ASSERT_TRUE(di.Errors().empty()) << di.Errors().front();
  EXPECT_NE(Scene("Main"), nullptr);
  EXPECT_NE(Scene("Level_03"), nullptr);
  EXPECT_EQ(levelScopes, 1);
  ASSERT_NE(VeilImage(), nullptr);
  EXPECT_TRUE(VeilImage()->IsActiveSelf()) << "the screen is covered while the level comes in";
  EXPECT_TRUE(Find<Veil>("Main")->GetGameObject()->IsActiveSelf()) << "authored inactive, shown when the main scope starts";
  world.Step(10);
  // Both scenes are in, the remote settings are not: the screen stays, the bar at 10/11.
  EXPECT_FALSE(loading->IsDone());
  EXPECT_NEAR(loading->CurrentFill(), 10.f / 11.f, 1e-5f);
  EXPECT_TRUE(Scene("Loading")->Find("Loading Canvas")->IsActiveSelf());
  // The ready flag is the one thing changed between the checks above and below, so they show that
  // the screen was waiting for it and goes within a single step.
  remote.ready.SetValue(true);
  world.Step();
  EXPECT_TRUE(loading->IsDone());
  EXPECT_FLOAT_EQ(loading->CurrentFill(), 1.f);
  EXPECT_FALSE(Scene("Loading")->Find("Loading Canvas")->IsActiveSelf());
  EXPECT_FALSE(Scene("Loading")->Find("Loading Camera")->IsActiveSelf());
  auto* version = Scene("Loading")->Find("Loading Canvas/Version")->GetComponent<eng::Text>();
  EXPECT_EQ(version->Content, "V 1.2.3");

  // The veil lifts once its fade has run; the level is the active scene.
  world.Step(30);
  EXPECT_FALSE(VeilImage()->IsActiveSelf());
  EXPECT_EQ(world.GetEngine().Scenes().GetActiveScene(), Scene("Level_03"));
}

TEST_F(StartupTest, WinningChangesLevelBehindTheVeilEvenWithTimeStopped) {
  auto op = world.GetEngine().Scenes().LoadSceneAsync("Loading");
  auto* scenes = di.Project().Scope().Resolve<IScenesManager>();
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 300));
  world.Step(40);
  eng::Scene* first = Scene("Level_01");
  ASSERT_NE(first, nullptr);
  eng::Container* mainScope = di.FindSceneScope(*Scene("Main"));
  ASSERT_NE(mainScope, nullptr);
  auto* level = mainScope->Resolve<IGcLevel>();

  eng::Time::SetTimeScale(0.f);  // a paused game still changes level
  level->GoToLevelDelta(+1);
  world.Step();
  EXPECT_TRUE(VeilImage()->IsActiveSelf());
  EXPECT_EQ(profile.Profile().LevelNumber.Value(), 1) << "nothing changes until the veil covers the screen";
  // The order is veil, then number, then scenes. The wait for the number has to come before the
  // wait for the level: until the veil covers the screen Level_01 is still in, and IsLevelLoaded
  // would answer for that one.
  ASSERT_TRUE(world.StepUntil([&] { return profile.Profile().LevelNumber.Value() == 2; }, 120));
  EXPECT_EQ(profile.saves, 1);
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 300));
  world.Step(40);
  EXPECT_EQ(Scene("Level_01"), nullptr);
  EXPECT_NE(Scene("Level_02"), nullptr);
  EXPECT_EQ(levelScopes, 2);
  EXPECT_FALSE(VeilImage()->IsActiveSelf()) << "lifted after the new level loaded";
  EXPECT_EQ(world.GetEngine().Scenes().GetActiveScene(), Scene("Level_02"));

  // The arsenal shows from the main scene; leaving it returns to the level.
  auto* navigator = mainScope->Resolve<IUiNavigator>();
  // No step is taken between SetState and the check, so the active scene has to change within the
  // call.
  navigator->SetState(EUiState::Arsenal);
  EXPECT_EQ(world.GetEngine().Scenes().GetActiveScene(), Scene("Main"));
  navigator->SetState(EUiState::Map);
  EXPECT_EQ(world.GetEngine().Scenes().GetActiveScene(), Scene("Level_02"));
  eng::Time::SetTimeScale(1.f);
}

TEST_F(StartupTest, FakeLoadingFillsTheBarOverItsDurationThenHides) {
  auto op = world.GetEngine().Scenes().LoadSceneAsync("Loading");
  remote.ready.SetValue(true);
  auto* scenes = di.Project().Scope().Resolve<IScenesManager>();
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 300));
  UiLoading* loading = Find<UiLoading>("Loading");
  ASSERT_TRUE(world.StepUntil([&] { return loading->IsDone(); }, 10));
  remote.loadScreenIndex = 9;  // clamped onto the last picture
  int done = 0;
  // Shows the screen again for a set time. The background is chosen from the picture index, which
  // is why the index is set before this call, and done counts how often the callback runs.
  loading->SetFakeLoading([&] { ++done; });
  EXPECT_TRUE(Scene("Loading")->Find("Loading Canvas")->IsActiveSelf());
  EXPECT_FALSE(Scene("Loading")->Find("Loading Camera")->IsActiveSelf()) << "the camera stays off";
  auto* background = Scene("Loading")->Find("Loading Canvas/Background")->GetComponent<eng::Image>();
  EXPECT_EQ(background->SpriteName, root.UI->LoadSprites.back());
  // The division is cut to a whole number and then halved twice, which can lose a frame or two;
  // the 5 extra frames at the end make up for it. A duration of 1.75 at a Dt of 0.25 gives 7
  // frames, stepped as 3 and then 3 + 5.
  const int frames = static_cast<int>(root.UI->FakeLoadLevelDuration / world.Dt());
  world.Step(frames / 2);
  EXPECT_GT(loading->CurrentFill(), 0.2f);
  EXPECT_LT(loading->CurrentFill(), 1.f);
  const float highlightX = Scene("Loading")->Find("Loading Canvas/Bar/Highlight")->GetTransform()->GetLocalPosition().x;
  // The highlight follows the end of the bar over 800 units, from -400 when empty to 400 when
  // full; a fill of 0.25 puts it at -400 + 200 = -200.
  EXPECT_NEAR(highlightX, -400.f + loading->CurrentFill() * 800.f, 1e-2f);
  EXPECT_EQ(done, 0);
  world.Step(frames / 2 + 5);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(loading->CurrentFill(), 1.f);
  EXPECT_FALSE(Scene("Loading")->Find("Loading Canvas")->IsActiveSelf());
}

// The fill is (5 * main + 5 * level + ready) / 11, with the progress of a scene going from 0 to 1
// and ready counted as 1. The last case has half of "Main", no level and ready settings: (2.5 + 0
// + 1) / 11 = 3.5 / 11.
TEST(UiLoadingFill, WeighsEachSceneFiveTimesTheRemoteSettings) {
  const struct {
    float main, level;
    bool ready;
    float fill;
  } cases[] = {{0, 0, false, 0}, {1, 0, false, 5.f / 11}, {1, 1, false, 10.f / 11}, {1, 1, true, 1}, {0.5f, 0, true, 3.5f / 11}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(UiLoading::Fill(c.main, c.level, c.ready), c.fill);
}

}  // namespace
}  // namespace game::test
