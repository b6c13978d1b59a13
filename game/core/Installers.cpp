#include "game/core/Installers.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/di/InstallerRegistry.h"
#include "game/config/RemoteConfig.h"
#include "game/config/RootConfig.h"
#include "game/core/ActivatorByVersion.h"
#include "game/core/Bootstrap.h"
#include "game/core/GameController.h"
#include "game/core/ActiveSceneSetter.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelSettingsOverride.h"
#include "game/core/ScenesManager.h"
#include "game/core/UiLoading.h"
#include "game/core/Veil.h"
#include "game/economy/GcLevelVeil.h"
#include "game/economy/GcProposals.h"
#include "game/economy/GcUnlocks.h"
#include "game/economy/GcUpgrades.h"
#include "game/economy/GcWeapon.h"
#include "game/gameplay/BreathController.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/HeroGunInstaller.h"
#include "game/gameplay/InputHandler.h"
#include "game/gameplay/ZoomController.h"
#include "game/input/Input.h"
#include "game/input/InputManager.h"
#include "game/input/Sensor.h"
#include "game/services/NoAdsManager.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/gameplay/TimeController.h"
#include "game/profile/GameProfile.h"
#include "game/profile/GameProfileBuilder.h"
#include "game/profile/GameProfileManager.h"
#include "game/profile/GameSaver.h"
#include "game/profile/GraphSerializer.h"
#include "game/ui/UiElem.h"
#include "game/ui/UiGameplayController.h"
#include "game/ui/UiGameplayView.h"
#include "game/ui/UiScopeController.h"
#include "game/ui/UiScopeHandle.h"
#include "game/ui/UiLevelController.h"
#include "game/ui/UiNavigator.h"
#include "game/units/IBanditFacade.h"

namespace game {

void ProjectInstaller::InstallBindings(eng::Container& c) {
  IRemoteSettingsService* remote = _settings.RemoteSettings;
  const std::string savePath = _settings.SaveFilePath;
  // 1
  c.Bind<Bootstrap>().As<eng::IInitializable>();
  // 2
  c.Bind<LevelProxy>();
  // 3
  c.Bind<RemoteConfig>().As<IRemoteConfig>().FromFactory([remote](eng::Injector& in) {
    return std::make_shared<RemoteConfig>(*in.Get<CameraConfig>(), *in.Get<FeatureFlags>(), *remote);
  });
  // 4 GameplayAnalytics: with the analytics part
  // 5
  c.Bind<GameEvents>();
  // 6: creating the manager loads the profile
  c.Bind<GameProfileManager>().As<IGameProfileManager>().FromFactory([](eng::Injector& in) {
     return std::make_shared<GameProfileManager>(*in.Get<IGameSaver>(), *in.Get<IGameProfileBuilder>());
   }).OnInstantiated([](eng::Injector&, GameProfileManager& m) { m.OnInstantiated(); });
  // 7
  c.Bind<GameProfileBuilder>().As<IGameProfileBuilder>();
  // 8: project services reach the profile through the manager; every inner scope gets it
  c.Bind<GameProfile>()
      .FromMethod([](eng::Injector& in) { return &in.Get<IGameProfileManager>()->Profile(); })
      .CopyIntoChildren();
  // 9
  c.Bind<GcUpgrades>().As<IGcUpgrades>();
  // 10
  c.Bind<GcUnlocks>().As<IGcUnlocks>();
  // 11
  c.Bind<GcProposals>().As<IGcProposals>();
  // 12
  c.Bind<TimeController>().As<ITimeController, eng::IInitializable, eng::IDisposable>();
  // 13 Features: developer tools
  // 14
  c.Bind<ScenesManager>().As<IScenesManager>();
  // 15
  c.Bind<GraphSerializer>().As<ISerializer>();
  // 16
  c.Bind<GameSaver>().As<IGameSaver>().FromFactory([savePath](eng::Injector& in) {
    return std::make_shared<GameSaver>(*in.Get<ISerializer>(), savePath);
  });
  // 17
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
  // 1
  c.Bind<ActiveSceneSetter>().As<eng::IInitializable, eng::IDisposable>();
  // 2: outlives levels; each level's rifle sets its range
  c.Bind<ZoomController>().As<IZoomController, eng::IInitializable, eng::IDisposable>();
  // 3
  c.Bind<GameController>().As<IGameController, eng::IDisposable>();
  // 4
  c.Bind<GcLevelVeil>().As<IGcLevel, IGcLevelVeil, eng::IInitializable>();
  // 5
  c.Bind<UiNavigator>().As<IUiNavigator>().OnInstantiated(
      [](eng::Injector& in, UiNavigator& nav) { nav.SetElems(in.GetAll<IUiElem>()); });
  // 6: every panel of the main scene, active or not; each starts with the scope
  c.Bind<UiElem>().FromComponents().As<IUiElem, eng::IInitializable>();
  // 7-10: the views of the screens, with their parts
  // 11
  c.Bind<Veil>().As<IVeil, eng::IInitializable>().FromComponent();
  // 12-13: more views, with their parts
  // 14
  c.Bind<UiScopeHandle>().FromComponent().As<IUiScopeHandle>();
  // 15
  c.Bind<IUiGameplayView>().FromComponent();
  // 16-21: more views, with their parts
  // 22
  c.Bind<Input>().As<IInput, eng::IInitializable, eng::IDisposable>();
  // 23: the fire button, the edge strips and every other sensor of the main scene
  c.Bind<Sensor>().FromComponents();
  // 24: nothing to show until the advertisement service exists
  c.Bind<NoAdsManager>().As<IAdsManager>();
  // 25 thermal view: with its part
  // 26: the brain on "Main Camera" that blends the level's cameras
  c.Bind<eng::CameraBrain>().FromComponent();
  // 27 weapon showcase: with its part
}

namespace {
// The level is still being built, so "active" is judged by the objects' own flags.
template <class T>
bool ActiveAtLevelStart(const T& unit) {
  const auto* component = dynamic_cast<const eng::Component*>(&unit);
  return component && component->IsEnabled() && eng::IsActiveInTree(*component->GetGameObject());
}
}  // namespace

void LevelContextInstaller::InstallBindings(eng::Container& c) {
  // 1: version switches of the loaded scenes
  const FeatureFlags* flags = c.TryResolve<FeatureFlags>();
  if (flags && eng::Engine::Exists()) {
    auto& scenes = eng::Engine::Get().Scenes();
    for (size_t i = 0; i < scenes.SceneCount(); ++i) {
      std::vector<ActivatorByVersion*> found;
      // The level is still being built, so "active" is judged by the objects' own flags.
      scenes.GetSceneAt(i)->FindAll<ActivatorByVersion>(found, true);
      for (ActivatorByVersion* a : found)
        if (a->IsEnabled() && eng::IsActiveInTree(*a->GetGameObject())) a->SetActive(*flags);
    }
  }
  // 2: the project-wide proxy receives this level's state
  if (LevelProxy* proxy = c.TryResolve<LevelProxy>()) c.QueueForInject(*proxy);
  // 3 CustomEventsSender: with analytics
  // 4: the level's settings: the scene's own override, else the level list's, else all off
  c.Bind<GcWeapon>().As<IGcWeapon>();
  LevelSettings settings;
  const LevelSettingsOverride* local = c.GetScene() ? c.GetScene()->FindOne<LevelSettingsOverride>(true) : nullptr;
  if (local) {
    settings = local->_levelSettingsOverride;
  } else if (const LevelsConfig* levels = c.TryResolve<LevelsConfig>()) {
    if (const IGcLevel* gcLevel = c.TryResolve<IGcLevel>())
      if (const LevelData* data = levels->LevelAt(gcLevel->LevelSceneIndex())) settings = data->Settings;
  }
  c.BindValue(settings);
  // 4 decal pool: with its part
  // 5
  c.Bind<GameplayInput>().As<IGameplayInput, eng::IInitializable, eng::IDisposable>();
  c.Bind<InputHandler>().As<eng::IInitializable, eng::IDisposable>();
  // 6
  c.Bind<LevelState>().AndSelf();
  c.Bind<HeroState>().As<eng::IInitializable, eng::IDisposable>().AndSelf();
  c.Bind<LevelController>().FromNewObject();
  c.Bind<LevelEvents>();
  // 7: the level's targets: units active at level start and not marked DontCountMe
  c.Bind<IUnitFacade>().FromComponents([](const IUnitFacade& u) { return !u.DontCountMe() && ActiveAtLevelStart(u); });
  c.Bind<IAgentFacade>().FromComponents(ActiveAtLevelStart<IAgentFacade>);
  c.Bind<IBanditFacade>().FromComponents(ActiveAtLevelStart<IBanditFacade>);
  // 7 hero, cars; 8-9 weapons, haptics: with their parts
  // 10 ThermalController: with thermal vision
  c.Bind<CameraController>().FromComponent().As<ICameraController>();
  c.Bind<BreathController>().As<IBreathController, eng::IInitializable, eng::ITickable, eng::IDisposable>();
  // The gun rig's settings (its sway scale) reach the breath alone; the gun's own scope
  // gets the installer from its object.
  c.Bind<HeroGunInstaller>().FromComponent().WhenInjectedInto<BreathController>();
}

void LevelContextUiInstaller::InstallBindings(eng::Container& c) {
  c.Bind<UiGameplayController>().FromNewObject().As<IUiGameplayController>();
  // more screen controllers, with their parts
  c.Bind<UiScopeController>().As<IUiScopeController, eng::IInitializable, eng::IDisposable>();
  // more screen controllers and the tutorials: with their parts
  // last, so a tutorial's request made while it starts counts for this level
  c.Bind<UiLevelController>().As<eng::IInitializable, eng::IDisposable>();
}

void RegisterGameInstallers(eng::InstallerRegistry& registry) {
  registry.Register<LoadingContextInstaller>("LoadingContextInstaller");
  registry.Register<MainContextInstaller>("MainContextInstaller");
  registry.Register<LevelContextInstaller>("LevelContextInstaller");
  registry.Register<LevelContextUiInstaller>("LevelContextUiInstaller");
}

}  // namespace game
