#include "game/core/Installers.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Scene.h"
#include <fmt/core.h>

#include <type_traits>

#include "engine/assets/PrefabLibrary.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/di/InstallerRegistry.h"
#include "game/config/RemoteConfig.h"
#include "game/config/RootConfig.h"
#include "game/core/Bootstrap.h"
#include "game/core/GameController.h"
#include "game/core/ActiveSceneSetter.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelSettingsOverride.h"
#include "game/core/ScenesManager.h"
#include "game/core/UiLoading.h"
#include "game/core/VersionSwitch.h"
#include "game/core/Veil.h"
#include "game/economy/GcLevelVeil.h"
#include "game/economy/GcProposals.h"
#include "game/economy/GcUnlocks.h"
#include "game/economy/GcUpgrades.h"
#include "game/economy/GcWeapon.h"
#include "game/gameplay/BreathController.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/DoubleKillController.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/CasingPool.h"
#include "game/gameplay/HeroFacade.h"
#include "game/gameplay/HeroGunInstaller.h"
#include "game/gameplay/HeroInstaller.h"
#include "game/config/PrefabsConfig.h"
#include "game/gameplay/Decal.h"
#include "game/gameplay/DecalSpawner.h"
#include "game/gameplay/EffectsSpawner.h"
#include "game/gameplay/HapticsController.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/gameplay/IThermalController.h"
#include "game/gameplay/ParticleFX.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/InputHandler.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/gameplay/TimeController.h"
#include "game/gameplay/ZoomController.h"
#include "game/input/Input.h"
#include "game/input/InputManager.h"
#include "game/input/Sensor.h"
#include "game/services/TraceObservers.h"
#include "game/profile/GameProfile.h"
#include "game/services/AdsManager.h"
#include "game/services/CustomEventsSender.h"
#include "game/services/GameplayAnalytics.h"
#include "game/services/KorvantaStartup.h"
#include "game/profile/GameProfileBuilder.h"
#include "game/profile/GameProfileManager.h"
#include "game/profile/GameSaver.h"
#include "game/profile/GraphSerializer.h"
#include "game/ui/RecommendImproveController.h"
#include "game/ui/RecommendImproveView.h"
#include "game/ui/UiArsenalController.h"
#include "game/ui/UiArsenalView.h"
#include "game/ui/UiRenderActivator.h"
#include "game/ui/UiWeaponRender.h"
#include "game/ui/WeakWeaponPopupController.h"
#include "game/ui/WeakWeaponPopupView.h"
#include "game/ui/UiBulletsController.h"
#include "game/ui/UiBulletsView.h"
#include "game/ui/UiElem.h"
#include "game/ui/UiFailView.h"
#include "game/ui/UiHeroHpView.h"
#include "game/ui/UiMapController.h"
#include "game/ui/UiMapGoalView.h"
#include "game/ui/UiMapView.h"
#include "game/ui/UiMissionInfoController.h"
#include "game/ui/UiScopeView.h"
#include "game/ui/UiWinScreen.h"
#include "game/ui/UiGameplayController.h"
#include "game/ui/UiGameplayView.h"
#include "game/ui/UiScopeController.h"
#include "game/ui/UiScopeHandle.h"
#include "game/ui/IUiScopeView.h"
#include "game/ui/ITutorialController1.h"
#include "game/ui/UiLevelController.h"
#include "game/ui/UiAimView.h"
#include "game/ui/UiFireButtonView.h"
#include "game/ui/UiGameplayGoalView.h"
#include "game/ui/UiScopeCircleView.h"
#include "game/ui/UiNavigator.h"
#include "game/units/AgentInstaller.h"
#include "game/units/IBanditFacade.h"

namespace game {

// Rows in binding order. A row whose class is not built yet stays as a comment in its
// place, so the part that brings the class binds it there.
void ProjectInstaller::InstallBindings(eng::Container& c) {
  IRemoteSettingsService* remote = _settings.RemoteSettings;
  const std::string savePath = _settings.SaveFilePath;
  // Bootstrap: sets the frame rate when the project scope starts.
  c.Bind<Bootstrap>().As<eng::IInitializable>();
  // LevelProxy: the current level's state for project-wide services.
  c.Bind<LevelProxy>();
  // RemoteConfig: remote values over the tuning records.
  c.Bind<RemoteConfig>().As<IRemoteConfig>().FromFactory([remote](eng::Injector& in) {
    return std::make_shared<RemoteConfig>(*in.Get<CameraConfig>(), *in.Get<FeatureFlags>(), *remote);
  });
  // GameplayAnalytics: gameplay moments to analytics events.
  c.Bind<GameplayAnalytics>().As<IGameplayAnalytics>().AndSelf();
  // KorvantaStartup: the publisher SDK and the advertisement provider, alive for the run.
  c.Bind<KorvantaStartup>().As<eng::IInitializable, eng::ITickable>().AndSelf();
  // GameEvents: flags passed between the level scopes.
  c.Bind<GameEvents>();
  // GameProfileManager: creating it loads the profile.
  c.Bind<GameProfileManager>().As<IGameProfileManager>().FromFactory([](eng::Injector& in) {
     return std::make_shared<GameProfileManager>(*in.Get<IGameSaver>(), *in.Get<IGameProfileBuilder>());
   }).OnInstantiated([](eng::Injector&, GameProfileManager& m) { m.OnInstantiated(); });
  // GameProfileBuilder: a new player's profile.
  c.Bind<GameProfileBuilder>().As<IGameProfileBuilder>();
  // GameProfile: project services reach it through the manager; every inner scope gets it.
  c.Bind<GameProfile>()
      .FromMethod([](eng::Injector& in) { return &in.Get<IGameProfileManager>()->Profile(); })
      .CopyIntoChildren();
  // GcUpgrades, GcUnlocks, GcProposals: the economy.
  c.Bind<GcUpgrades>().As<IGcUpgrades>();
  c.Bind<GcUnlocks>().As<IGcUnlocks>();
  c.Bind<GcProposals>().As<IGcProposals>();
  // TimeController: the one writer of the time scale.
  c.Bind<TimeController>().As<ITimeController, eng::IInitializable, eng::IDisposable>();
  // Features, the developer tools (under its interfaces and itself, starts): not built yet.
  // ScenesManager: loads and unloads the scenes.
  c.Bind<ScenesManager>().As<IScenesManager>();
  // GraphSerializer as ISerializer, then GameSaver: the save file.
  c.Bind<GraphSerializer>().As<ISerializer>();
  c.Bind<GameSaver>().As<IGameSaver>().FromFactory([savePath](eng::Injector& in) {
    return std::make_shared<GameSaver>(*in.Get<ISerializer>(), savePath);
  });
  // InputManager: the device actions with the developer's map.
  c.Bind<InputManager>().As<IInputManager, eng::IInitializable>();
}

namespace {
// Records are shared read-only; the container hands out plain pointers.
template <class T>
void Bind(eng::Container& c, const ConfigRef<T>& ref) {
  c.BindInstance(*ref.Record);
}
}  // namespace

void ConfigsInstaller::InstallBindings(eng::Container& c) {
  RootConfig& r = *_root;
  Bind(c, r.Balance);
  Bind(c, r.Unlocks);
  Bind(c, r.FeatureFlags);
  Bind(c, r.Agent);
  Bind(c, r.Animation);
  Bind(c, r.UI);
  Bind(c, r.Traps);
  Bind(c, r.Ragdoll);
  Bind(c, r.Time);
  Bind(c, r.Tutorial);
  Bind(c, r.Gameplay);
  Bind(c, r.Map);
  Bind(c, r.LevelHealth);
  c.BindInstance(const_cast<LevelsConfig&>(r.BoundLevels()));  // read-only like every record
  Bind(c, r.Camera);
  Bind(c, r.Weapons);
  Bind(c, r.Prefabs);
}

void LoadingContextInstaller::InstallBindings(eng::Container& c) { c.Bind<UiLoading>().As<IUiLoading>().FromComponent(); }

void MainContextInstaller::InstallBindings(eng::Container& c) {
  // ActiveSceneSetter: which loaded scene is the active one.
  c.Bind<ActiveSceneSetter>().As<eng::IInitializable, eng::IDisposable>();
  // ZoomController: the scope state; outlives levels, each level's rifle sets its range.
  c.Bind<ZoomController>().As<IZoomController, eng::IInitializable, eng::IDisposable>();
  // GameController: the flow between levels.
  c.Bind<GameController>().As<IGameController, eng::IDisposable>();
  // GcLevelVeil: level changes behind the veil; its start loads the current level.
  c.Bind<GcLevelVeil>().As<IGcLevel, IGcLevelVeil, eng::IInitializable>();
  // UiNavigator: the screens, over every panel below.
  c.Bind<UiNavigator>().As<IUiNavigator>().OnInstantiated(
      [](eng::Injector& in, UiNavigator& nav) { nav.SetElems(in.GetAll<IUiElem>()); });
  // UiElem: every panel of the main scene, active or not; each starts with the scope.
  c.Bind<UiElem>().FromComponents().As<IUiElem, eng::IInitializable>();
  // TutorElem (all): not built yet.
  // UiMapView: the mission map; UiMapGoalView (all): the map's goal portraits (found).
  c.Bind<UiMapView>().FromComponent().As<IUiMapView>();
  c.Bind<UiMapGoalView>().FromComponents().As<IUiMapGoalView>();
  // UiDamageIndicatorView: not built yet. UiFailView: the fail screen (found).
  c.Bind<UiFailView>().FromComponent().As<IUiFailView>();
  // UiFireButtonView (found). RecommendImproveView, WeakWeaponPopupView: the arsenal's
  // badge and popup (found). UiScopeCircleView (found).
  c.Bind<UiFireButtonView>().FromComponent().As<IUiFireButtonView>();
  c.Bind<RecommendImproveView>().FromComponent().As<IRecommendImproveView>();
  c.Bind<WeakWeaponPopupView>().FromComponent().As<IWeakWeaponPopupView>();
  c.Bind<UiScopeCircleView>().FromComponent().As<IUiScopeCircleView>();
  // Veil: covers the screen while levels change.
  c.Bind<Veil>().As<IVeil, eng::IInitializable>().FromComponent();
  // IUiWinScreen: the win screen (found).
  c.Bind<IUiWinScreen>().FromComponent();
  // OldManScreen (found): not built yet.
  // UiScopeHandle: the 3D scope handle's touch area (found).
  c.Bind<UiScopeHandle>().FromComponent().As<IUiScopeHandle>();
  // IUiGameplayView: the gameplay HUD (found).
  c.Bind<IUiGameplayView>().FromComponent();
  // UiGameplayGoalView (all): the HUD's mission goal.
  c.Bind<UiGameplayGoalView>().FromComponents().As<IUiGameplayGoalView>();
  // UiHeroHpView, UiBulletsView, UiScopeView (found); UiEnemySkullView: not built yet.
  c.Bind<UiHeroHpView>().FromComponent().As<IUiHeroHpView>();
  c.Bind<UiBulletsView>().FromComponent().As<IUiBulletsView>();
  c.Bind<UiScopeView>().FromComponent().As<IUiScopeView>();
  // UiAimView (all): the crosshairs.
  c.Bind<UiAimView>().FromComponents().As<IUiAimView>();
  // UiArsenalView: the arsenal screen; UiWeaponRender (all): the showcase's rifles (found).
  c.Bind<UiArsenalView>().FromComponent().As<IUiArsenalView>();
  c.Bind<UiWeaponRender>().FromComponents().As<IUiWeaponRender>();
  // Not built yet, each found in the main scene: TutorialView, TutorialTarget,
  // TutorialTargetHand.
  // Input: the key states, over every Sensor of the main scene (the fire button, the edge
  // strips), found active or not.
  c.Bind<Input>().As<IInput, eng::IInitializable, eng::IDisposable>();
  c.Bind<Sensor>().FromComponents();
  // AdsManager: when an interstitial may be shown; retries failed loads (ticks).
  c.Bind<AdsManager>().As<IAdsManager, eng::IInitializable, eng::ITickable, eng::IDisposable>();
  // ThermalView (found): not built yet.
  // CameraBrain: on "Main Camera", blends the level's cameras.
  c.Bind<eng::CameraBrain>().FromComponent();
  // UiRenderActivator: the weapon showcase (found).
  c.Bind<UiRenderActivator>().FromComponent().As<IUiRenderActivator>();
  // TraceMainObserver: the screens, when the run writes a trace.
  BindMainTraceObserver(c);
}

namespace {
// The level is still being built, so "active" is judged by the objects' own flags.
template <class T>
bool ActiveAtLevelStart(const T& unit) {
  const auto* component = dynamic_cast<const eng::Component*>(&unit);
  return component && component->IsEnabled() && eng::IsActiveInTree(*component->GetGameObject());
}
}  // namespace

namespace {
// Under the object that holds the level's scene context, else at the scene's root.
eng::GameObject* MakePoolsObject(eng::Container& c) {
  eng::Scene* scene = c.GetScene();
  if (!scene) return nullptr;
  if (const auto* context = scene->FindOne<eng::SceneContext>(true)) return context->GetGameObject()->CreateChild("Pools");
  return scene->CreateObject("Pools");
}

const eng::GameObject* PoolTemplate(const std::string& name) {
  if (name.empty()) return nullptr;
  return eng::Engine::Get().GetSubsystem<eng::PrefabLibrary>().Get(name);
}
}  // namespace

// A pool whose template does not load is left out with an error line: a level that
// shoots then fails to come up naming the pool, and one that does not (a menu check) runs.
namespace {
// One pool class per effect kind: the kinds are a compile-time list, the configured
// templates a run-time map, so each entry finds its class here.
template <int... I>
void BindEffectPools(eng::Container& c, const PrefabsConfig& prefabs, eng::GameObject* pools, std::integer_sequence<int, I...>) {
  const auto bindOne = [&]<int K>(std::integral_constant<int, K>) {
    constexpr EEffect e = static_cast<EEffect>(K);
    const auto it = prefabs.FXs.find(e);
    if (it == prefabs.FXs.end()) return;
    const eng::GameObject* made = PoolTemplate(it->second);
    if (!made) {
      eng::Log::Error("Pools", fmt::format("no template '{}' for the {} effect", it->second, EEffectName(e)));
      return;
    }
    c.BindPool<EffectPool<e>>({made, LevelContextInstaller::kEffectPoolSize, std::string(EEffectName(e)), pools})
        .template As<PooledParticleFxPool>();
  };
  (bindOne(std::integral_constant<int, I + 1>{}), ...);
}
}  // namespace

void LevelContextInstaller::InstallPools(eng::Container& c) {
  const WeaponsConfig* weapons = c.TryResolve<WeaponsConfig>();
  const PrefabsConfig* prefabs = c.TryResolve<PrefabsConfig>();
  if (!weapons && !prefabs) return;
  eng::GameObject* pools = MakePoolsObject(c);
  if (prefabs) BindEffectPools(c, *prefabs, pools, std::make_integer_sequence<int, 15>{});
  if (!weapons) return;
  const auto bind = [&c, pools]<class P>(std::type_identity<P>, const std::string& name, int size, const char* group) {
    const eng::GameObject* made = PoolTemplate(name);
    if (!made) {
      eng::Log::Error("Pools", fmt::format("no template '{}' for the {}", name, group));
      return;
    }
    c.BindPool<P>({made, size, group, pools});
  };
  bind(std::type_identity<HeroBulletsPool>{}, weapons->HeroBullet, kBulletPoolSize, "Hero Bullets Pool");
  bind(std::type_identity<EnemyBulletsPool>{}, weapons->EnemyBullet, kBulletPoolSize, "Enemy Bullets Pool");
  bind(std::type_identity<TankBulletsPool>{}, weapons->TankBullet, kBulletPoolSize, "Tank Bullets Pool");
  bind(std::type_identity<CasingPool>{}, weapons->CasingPrefab, kCasingPoolSize, "Casings Pool");
}

// Flat marks and a smaller budget on M16 levels. The spawner recycles before the pool is
// empty, so it never grows.
void LevelContextInstaller::InstallDecalPool(eng::Container& c, const LevelSettings& settings) {
  const WeaponsConfig* weapons = c.TryResolve<WeaponsConfig>();
  if (!weapons) return;
  const std::string& name = settings.M16 ? weapons->SimpleDecalsPrefab : weapons->ProjectorDecalsPrefab;
  const int count = settings.M16 ? weapons->SimpleMaxDecalsCount : weapons->ProjectorMaxDecalsCount;
  const eng::GameObject* made = PoolTemplate(name);
  if (!made) {
    eng::Log::Error("Pools", fmt::format("no template '{}' for the Decals Pool", name));
    return;
  }
  c.BindPool<DecalPool>({made, count, "Decals Pool", nullptr});
}

void LevelContextInstaller::InstallBindings(eng::Container& c) {
  // VersionSwitch: the versioned pieces of the loaded scenes show the chosen version.
  c.Bind<VersionSwitch>().NonLazy();
  // LevelProxy: the project-wide proxy receives this level's LevelState.
  if (LevelProxy* proxy = c.TryResolve<LevelProxy>()) c.QueueForInject(*proxy);
  // CustomEventsSender: this level's analytics events.
  c.Bind<CustomEventsSender>().As<eng::IInitializable, eng::IDisposable>().AndSelf();
  // GcWeapon: the rifle of this level.
  c.Bind<GcWeapon>().As<IGcWeapon>();
  // LevelSettings: the scene's own override, else the level list's, else all off.
  LevelSettings settings;
  const LevelSettingsOverride* local = c.GetScene() ? c.GetScene()->FindOne<LevelSettingsOverride>(true) : nullptr;
  if (local) {
    settings = local->Settings;
  } else if (const LevelsConfig* levels = c.TryResolve<LevelsConfig>()) {
    if (const IGcLevel* gcLevel = c.TryResolve<IGcLevel>())
      if (const LevelData* data = levels->LevelAt(gcLevel->LevelSceneIndex())) settings = data->Settings;
  }
  c.BindValue(settings);
  // DecalPool ("Decals Pool").
  InstallDecalPool(c, settings);
  // GameplayInput, InputHandler: the hero's fire and zoom inputs and their routing.
  c.Bind<GameplayInput>().As<IGameplayInput, eng::IInitializable, eng::IDisposable>();
  c.Bind<InputHandler>().As<eng::IInitializable, eng::IDisposable>();
  // LevelState: under its interfaces and itself.
  c.Bind<LevelState>().AndSelf();
  // HeroState: under its interfaces and itself; LevelController: on a new object, made
  // when the scope starts; LevelEvents.
  c.Bind<HeroState>().As<eng::IInitializable, eng::IDisposable>().AndSelf();
  c.Bind<LevelController>().FromNewObject();
  c.Bind<LevelEvents>();
  // DoubleKillController: two quick kills raise the second victim's OnDoubleKill.
  c.Bind<DoubleKillController>().As<eng::IInitializable, eng::IDisposable>();
  // IHeroFacade: the hero rig's facade (found in the scene).
  c.Bind<HeroFacade>().FromComponent().As<IHeroFacade>();
  // IUnitFacade: the level's targets, units active at level start and not DontCountMe.
  c.Bind<IUnitFacade>().FromComponents([](const IUnitFacade& u) { return !u.DontCountMe() && ActiveAtLevelStart(u); });
  // IAgentFacade, IBanditFacade: every one active at level start.
  c.Bind<IAgentFacade>().FromComponents(ActiveAtLevelStart<IAgentFacade>);
  c.Bind<IBanditFacade>().FromComponents(ActiveAtLevelStart<IBanditFacade>);
  // Car (all): not built yet.
  // EffectsSpawner over one pool per effect kind (named after it); the bullet pools and the
  // casings; all under "Pools". DecalSpawner over the decal pool.
  c.Bind<EffectsSpawner>().As<IEffectsSpawner>();
  InstallPools(c);
  c.Bind<DecalSpawner>().As<IDecalSpawner>();
  // The haptics controller and the platform haptics.
  c.Bind<HapticsController>().As<eng::IInitializable, eng::IDisposable>();
  c.Bind<EngineHaptics>().As<IHaptics>();
  // ThermalController: does nothing until thermal view is built.
  c.Bind<NoThermalController>().As<IThermalController>();
  // CameraController (found): which camera leads, and the gameplay camera's placement.
  c.Bind<CameraController>().FromComponent().As<ICameraController>();
  // BreathController: the scope's sway; the gun rig's settings (its sway scale) reach it
  // alone, the gun's own scope gets the installer from its object.
  c.Bind<BreathController>().As<IBreathController, eng::IInitializable, eng::ITickable, eng::IDisposable>();
  c.Bind<HeroGunInstaller>().FromComponent().WhenInjectedInto<BreathController>();
  // TraceLevelObserver: the level's shots, deaths and outcome, when the run writes a trace.
  BindLevelTraceObserver(c);
}

void LevelContextUiInstaller::InstallBindings(eng::Container& c) {
  // UiGameplayController: the HUD's controller, on a new object.
  c.Bind<UiGameplayController>().FromNewObject().As<IUiGameplayController, eng::IInitializable, eng::IDisposable>();
  // UiMapController, UiMapGoalController: the map screen and its goal.
  c.Bind<UiMapController>().As<eng::IInitializable, eng::IDisposable>();
  c.Bind<UiMapGoalController>().As<eng::IInitializable>();
  // UiAimController: the crosshairs' fade, pulse, picture and reload hiding.
  c.Bind<UiAimController>().As<eng::IInitializable, eng::IDisposable>();
  // UiScopeController: the scope overlay and the 3D handle's position.
  c.Bind<UiScopeController>().As<IUiScopeController, eng::IInitializable, eng::IDisposable>();
  // UiHeroHpController, UiBulletsController: health and ammunition.
  c.Bind<UiHeroHpController>().As<eng::IInitializable, eng::IDisposable>();
  c.Bind<UiBulletsController>().As<eng::IInitializable, eng::IDisposable, eng::ITickable>();
  // Not built yet: UiEnemySkullController, UiDamageIndicatorController.
  // UiArsenalController: the arsenal screen.
  c.Bind<UiArsenalController>().As<IUiArsenalController, eng::IInitializable, eng::IDisposable>();
  // UiFailController: the fail screen.
  c.Bind<UiFailController>().As<eng::IInitializable, eng::IDisposable>();
  // UiFireButtonController: the fire button's picture for the rifle.
  c.Bind<UiFireButtonController>().As<eng::IInitializable>();
  // RecommendImproveController, WeakWeaponPopupController: the arsenal's badge and popup.
  c.Bind<RecommendImproveController>().As<eng::IInitializable, eng::IDisposable>();
  c.Bind<WeakWeaponPopupController>().As<IWeakWeaponPopupController, eng::IInitializable, eng::IDisposable>();
  // UiScopeCircleController: the shot-recovery circle.
  c.Bind<UiScopeCircleController>().As<eng::IInitializable, eng::IDisposable>();
  // UiGameplayGoalController: the HUD's goal counter, made with every level rather than
  // placed in each level scene.
  c.Bind<UiGameplayGoalController>().As<eng::IInitializable, eng::IDisposable>();
  // TutorialController1: until the tutorials are built, no level runs the first one.
  c.Bind<NoTutorialController1>().As<ITutorialController1>();
  // Not built yet: TutorialController2, TutorialController3, ArsenalTutorController (all
  // found in the scene).
  // UiLevelController: last, so a tutorial's request made while it starts counts for this
  // level.
  c.Bind<UiLevelController>().As<eng::IInitializable, eng::IDisposable>();
}

void RegisterGameInstallers(eng::InstallerRegistry& registry) {
  registry.Register<LoadingContextInstaller>("LoadingContextInstaller");
  registry.Register<MainContextInstaller>("MainContextInstaller");
  registry.Register<LevelContextInstaller>("LevelContextInstaller");
  registry.Register<LevelContextUiInstaller>("LevelContextUiInstaller");
  registry.Register<AgentInstaller>("AgentInstaller");
  registry.Register<HeroInstaller>("HeroInstaller");
}

}  // namespace game
