/*
 * Tells the dependency container how to make or find the prototype's objects, scope by scope.
 * Project bindings hold what outlasts a scene, such as state, profile, saving and input; scene
 * bindings add the view, controls, pools and overlays; level bindings add the hero, the camera
 * control and the targets. Most factories only fetch their constructor arguments from the
 * injector, so a binding may rely on one listed further down or in an outer scope. The pool setup
 * is the exception, as it reads its config during installation.
 */
#include "game/prototype/Installers.h"

#include "engine/assets/PrefabLibrary.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/di/ComponentPool.h"
#include "engine/di/Container.h"
#include "engine/di/InstallerRegistry.h"
#include "game/prototype/AimControl.h"
#include "game/prototype/AimViews.h"
#include "game/prototype/AimingEnemiesProvider.h"
#include "game/prototype/Bullet.h"
#include "game/prototype/CameraController.h"
#include "game/prototype/Configs.h"
#include "game/prototype/Damageables.h"
#include "game/prototype/Enemy.h"
#include "game/prototype/EnemyAttackSectors.h"
#include "game/prototype/ExplosiveObject.h"
#include "game/prototype/GameProfileBuilder.h"
#include "game/prototype/GameProfileManager.h"
#include "game/prototype/GameSaver.h"
#include "game/prototype/GameState.h"
#include "game/prototype/GcLevel.h"
#include "game/prototype/HeroFacade.h"
#include "game/prototype/InputManager.h"
#include "game/prototype/LevelServices.h"
#include "game/prototype/MouseAndKeyboardControl.h"
#include "game/prototype/ProfileSerializer.h"
#include "game/prototype/PrototypeProgram.h"
#include "game/prototype/ScenesManager.h"
#include "game/prototype/SocialActivation.h"
#include "game/prototype/Veil.h"

namespace game::proto {
namespace {

// Its start call has nothing to do in the prototype: the frame rate is the engine's own.
class Bootstrap final : public eng::IInitializable {
 public:
  void Initialize() override {}
};

// Gives null when no engine runs or the engine has no PrototypeProgram. The main and test
// installers then skip the projectile pools, and with them the ProjectileReturn binding.
eng::PrefabLibrary* ProtoPrefabs() {
  if (!eng::Engine::Exists()) return nullptr;
  PrototypeProgram* program = eng::Engine::Get().FindSubsystem<PrototypeProgram>();
  return program ? &program->Prefabs() : nullptr;
}

// The main scene loads the first level when its scope starts; the test scene loads none.
void BindViewAndControl(eng::Container& c, bool loadsLevels) {
  // the veil found in the scene, and the level changes behind it
  c.Bind<Veil>().As<IVeil>().FromComponent();
  // The flag is captured by value because the factory can run after this function has returned.
  c.Bind<GcLevelVeil>().As<IGcLevel, eng::IInitializable>().FromFactory([loadsLevels](eng::Injector& in) {
    auto made = std::make_shared<GcLevelVeil>(*in.Get<IGameProfileManager>(), *in.Get<IScenesManager>(), *in.Get<LevelsConfig>(),
                                              *in.Get<GameState>(), *in.Get<IVeil>());
    // Set before the object is handed to the container, so the choice is in place when its start
    // call comes.
    made->SetLoadsOnStart(loadsLevels);
    return made;
  });
  c.Bind<eng::CameraBrain>().FromComponent();
  c.Bind<MouseAndKeyboardControl>().As<IMouseAndKeyboardControl, eng::IInitializable, eng::IDisposable>().FromFactory(
      [](eng::Injector& in) { return std::make_shared<MouseAndKeyboardControl>(*in.Get<IInputManager>()); });
}

}  // namespace

void ProjectInstaller::InstallBindings(eng::Container& c) {
  // 1
  c.Bind<Bootstrap>().As<eng::IInitializable>();
  // 2
  c.Bind<GameState>();
  c.Bind<GameEvents>();
  // 3: creating the manager loads the profile
  c.Bind<GameProfileManager>().As<IGameProfileManager>().FromFactory([](eng::Injector& in) {
    // Both arguments are bound further down in this list. That works because they are fetched when
    // the manager is made, not when this line is read.
    return std::make_shared<GameProfileManager>(*in.Get<IGameSaver>(), *in.Get<IGameProfileBuilder>());
  });
  // 4
  c.Bind<ScenesManager>().As<IScenesManager, eng::IInitializable, eng::IDisposable>().FromFactory([](eng::Injector& in) {
    return std::make_shared<ScenesManager>(*in.Get<IGameProfileManager>(), *in.Get<LevelsConfig>());
  });
  c.Bind<GameProfileBuilder>().As<IGameProfileBuilder>();
  // 5: every inner scope gets the profile
  c.Bind<GameProfile>().FromMethod([](eng::Injector& in) { return &in.Get<IGameController>()->Profile(); }).CopyIntoChildren();
  // 6
  c.Bind<GameController>().As<IGameController>().FromFactory(
      [](eng::Injector& in) { return std::make_shared<GameController>(*in.Get<IGameProfileManager>()); });
  c.Bind<ProfileSerializer>().As<IProfileSerializer>();
  c.Bind<GameSaver>().As<IGameSaver>().FromFactory([](eng::Injector& in) { return std::make_shared<GameSaver>(*in.Get<IProfileSerializer>()); });
  c.Bind<InputManager>().As<IInputManager, eng::IInitializable>();
  // the social SDK stand-in that the activation component reports to
  c.Bind<LoggingSocialSdk>().As<ISocialSdk>();
}

// Each config section is bound as a type of its own, so a consumer asks for just the part it
// needs, as IKController does with the mover, enemies and hero configs. The root is not owned and
// must be alive when this runs.
void ConfigsInstaller::InstallBindings(eng::Container& c) {
  c.BindInstance(_root->Hero);
  c.BindInstance(_root->Enemies);
  c.BindInstance(_root->Mover);
  c.BindInstance(_root->Particles);
  c.BindInstance(_root->Levels);
}

void InstallProjectilePools(eng::Container& c, eng::PrefabLibrary& prefabs) {
  // Resolved right now and not inside a factory, so a ParticlesConfig has to be bound before this
  // call. If none is found, the default-built config supplies the prefab names.
  const ParticlesConfig* particles = c.TryResolve<ParticlesConfig>();
  const ParticlesConfig defaults;
  const ParticlesConfig& p = particles ? *particles : defaults;
  auto settings = [&](const std::string& prefab, EBullet kind) {
    return eng::PoolSettings{prefabs.Get(prefab), 50, std::string("Projectiles Pool [") + EBulletName(kind) + "]", nullptr};
  };
  // Each bullet kind has a pool type of its own, since the container tells bindings apart by type;
  // ProjectileReturn below asks for all three in this way.
  c.BindPool<HeroDefaultBulletPool>(settings(p.HeroDefaultProjectile, EBullet::HeroDefault));
  c.BindPool<HeroZoomBulletPool>(settings(p.HeroZoomProjectile, EBullet::HeroZoom));
  c.BindPool<EnemyBulletPool>(settings(p.EnemyProjectile, EBullet::Enemy));
  // The dust effect is optional: if the library has no such prefab, GroundFxPool stays unbound, so
  // whoever uses it must cope with its absence.
  if (const eng::GameObject* dust = prefabs.Get(p.GroundDustFX)) c.BindPool<GroundFxPool>({dust, 10, "Ground FX", nullptr});
  c.Bind<ProjectileReturn>().As<eng::IInitializable, eng::IDisposable>().FromFactory([](eng::Injector& in) {
    return std::make_shared<ProjectileReturn>(*in.Get<IScenesManager>(), *in.Get<HeroDefaultBulletPool>(), *in.Get<HeroZoomBulletPool>(),
                                              *in.Get<EnemyBulletPool>());
  });
}

// The aim marker, the reload view and the attack-sector views of the main scene.
void BindOverlays(eng::Container& c) {
  c.Bind<AimMarkerView>().As<IAimMarkerView>().FromComponent();
  c.Bind<ReloadView>().FromComponent();
  // Bound as a group, unlike the two single views above. The level's EnemyAttackSectorsPool
  // collects the whole group with GetAll.
  c.Bind<EnemyAttackSectorView>().As<IEnemyAttackSectorView>().FromComponents();
}

void MainContextInstaller::InstallBindings(eng::Container& c) {
  BindViewAndControl(c, true);
  if (eng::PrefabLibrary* prefabs = ProtoPrefabs()) InstallProjectilePools(c, *prefabs);
  BindOverlays(c);
  // Needs the input manager from the project scope and the level changer bound above. The test
  // scene does not bind it.
  c.Bind<DevCheats>().As<eng::IInitializable, eng::IDisposable>().FromFactory(
      [](eng::Injector& in) { return std::make_shared<DevCheats>(*in.Get<IInputManager>(), *in.Get<IGcLevel>()); });
}

void TestContextInstaller::InstallBindings(eng::Container& c) {
  // The level changer is bound here as well, so its users still resolve, but with false it loads
  // nothing at start.
  BindViewAndControl(c, false);
  // It loads no level: it is its own range, with what a level's hero and aim need.
  if (eng::PrefabLibrary* prefabs = ProtoPrefabs()) InstallProjectilePools(c, *prefabs);
  BindOverlays(c);
  // Run directly on the same container, so the level's bindings sit beside the views instead of in
  // an inner scope, and the sector pool finds the sector views bound just above.
  LevelContextInstaller().InstallBindings(c);
}

// Expects an outer scope, or the same one in the test scene, to hold the sector views already.
// Enemies, explosives and empty targets all answer to IAimTarget, so asking for all of that type
// yields the three kinds together.
void LevelContextInstaller::InstallBindings(eng::Container& c) {
  c.Bind<HeroFacade>().As<IHeroFacade>().FromComponent();
  c.Bind<CameraController>().As<ICameraController>().FromComponent();
  c.Bind<AimControl>().As<IAimControl>().FromComponent();
  c.Bind<AimingEnemiesProvider>().As<IAimingEnemiesProvider>();
  // what can be aimed at, and what can be hurt (the enemies' body parts are made when
  // they go live, so explosives ask the enemies for theirs)
  c.Bind<Enemy>().As<IAimTarget>().AndSelf().FromComponents();
  // An explosive can be reached in three ways: as something to aim at, as something to hurt, and
  // by its own type.
  c.Bind<ExplosiveObject>().As<IAimTarget, IDamageable>().AndSelf().FromComponents();
  c.Bind<EmptyTarget>().As<IAimTarget>().FromComponents();
  c.Bind<DamageableGround>().As<IDamageable>().FromComponents();
  // the level's own pool over the main scene's sector views
  c.Bind<EnemyAttackSectorsPool>().As<IEnemyAttackSectorsPool, eng::IInitializable>().FromFactory(
      [](eng::Injector& in) { return std::make_shared<EnemyAttackSectorsPool>(in.GetAll<IEnemyAttackSectorView>()); });
}

// Links the installer names to their classes, so a changed name must be changed wherever it is
// used for lookup. The two project-scope installers are not registered here; ConfigsInstaller
// could not be built from a name alone, as it needs a RootConfig.
void RegisterPrototypeInstallers(eng::InstallerRegistry& registry) {
  registry.Register<MainContextInstaller>("ProtoMainContextInstaller");
  registry.Register<TestContextInstaller>("ProtoTestContextInstaller");
  registry.Register<LevelContextInstaller>("ProtoLevelContextInstaller");
}

}  // namespace game::proto
