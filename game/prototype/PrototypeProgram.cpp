/*
 * Brings the prototype up inside an engine that already exists. Content is loaded and validated
 * first, and only when it is sound are the scene source, the collision matrix and the project
 * scope set up, so broken content changes nothing in the engine. The program owns the root config,
 * the prefab library and the autoplay, and passes the first two on to the parts it installs.
 * Component names are filled in by a separate free function, which must have run on the default
 * registry before any prototype scene is built, because Start only reads that registry.
 */
#include "game/prototype/PrototypeProgram.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/PrefabLibrary.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/di/DiSystem.h"
#include "engine/di/InjectionError.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/prototype/AimControl.h"
#include "game/prototype/AimViews.h"
#include "game/prototype/Bullet.h"
#include "game/prototype/CameraController.h"
#include "game/prototype/Configs.h"
#include "game/prototype/Damageables.h"
#include "game/prototype/Enemy.h"
#include "game/prototype/EnemyAgentOwner.h"
#include "game/prototype/EnemyAnimatorSetter.h"
#include "game/prototype/EnemyAttackSectors.h"
#include "game/prototype/EnemyScenarios.h"
#include "game/prototype/EnemySkin.h"
#include "game/prototype/ExplosiveObject.h"
#include "game/prototype/Hero.h"
#include "game/prototype/HeroAnimatorSetter.h"
#include "game/prototype/HeroFacade.h"
#include "game/prototype/HeroScenarios.h"
#include "game/prototype/IKController.h"
#include "game/prototype/Installers.h"
#include "game/prototype/Layers.h"
#include "game/prototype/LevelController.h"
#include "game/prototype/LevelServices.h"
#include "game/prototype/LookRotator.h"
#include "game/prototype/PrototypeAutoplay.h"
#include "game/prototype/PrototypeTrace.h"
#include "game/prototype/RagdollToggle.h"
#include "game/prototype/ScenariosSequence.h"
#include "game/prototype/SocialActivation.h"
#include "game/prototype/StickmanMover.h"
#include "game/prototype/Veil.h"
#include "game/prototype/WeaponGuide.h"

namespace game::proto {

// Each string is the type name that content refers to, so it has to stay as it is even when the
// C++ class is renamed. Start looks in ComponentRegistry::Default(), so registering into another
// instance has no effect on the scenes it loads.
void RegisterPrototypeComponents(eng::ComponentRegistry& r) {
  r.Register<Veil>("ProtoVeil");
  r.Register<LevelController>("ProtoLevelController");
  r.Register<LookAtCamera>("ProtoLookAtCamera");
  r.Register<SocialActivation>("ProtoSocialActivation");
  r.Register<HeroFacade>("ProtoHeroFacade");
  r.Register<Hero>("ProtoHero");
  r.Register<StickmanMover>("ProtoStickmanMover");
  r.Register<HeroAnimatorSetter>("ProtoHeroAnimatorSetter");
  r.Register<IKController>("ProtoIKController");
  r.Register<WeaponGuide>("ProtoWeaponGuide");
  r.Register<WeaponSkin>("ProtoWeaponSkin");
  r.Register<CameraController>("ProtoCameraController");
  r.Register<AimControl>("ProtoAimControl");
  r.Register<Bullet>("ProtoBullet");
  r.Register<AimMarkerView>("ProtoAimMarkerView");
  r.Register<ReloadView>("ProtoReloadView");
  r.Register<LookRotator>("ProtoLookRotator");
  r.Register<EnemyAgentOwner>("ProtoEnemyAgentOwner");
  r.Register<EnemyAnimatorSetter>("ProtoEnemyAnimatorSetter");
  r.Register<EnemyAttackSectorView>("ProtoEnemyAttackSectorView");
  r.Register<EnemyAttackSectorsController>("ProtoEnemyAttackSectorsController");
  r.Register<Enemy>("ProtoEnemy");
  r.Register<EnemySkin>("ProtoEnemySkin");
  r.Register<DamageablePart>("ProtoDamageablePart");
  r.Register<DamageablesHelper>("ProtoDamageablesHelper");
  r.Register<RagdollToggle>("ProtoRagdollToggle");
  r.Register<ExplosiveObject>("ProtoExplosiveObject");
  r.Register<DamageableGround>("ProtoDamageableGround");
  r.Register<GroundFx>("ProtoGroundFx");
  r.Register<EmptyTarget>("ProtoEmptyTarget");
  r.Register<ScenariosSequence>("ProtoScenariosSequence");
  r.Register<DelayScenario>("ProtoDelayScenario");
  r.Register<ChangeViewScenario>("ProtoChangeViewScenario");
  r.Register<HeroLookAtTargetScenario>("ProtoHeroLookAtTargetScenario");
  r.Register<HeroReloadScenario>("ProtoHeroReloadScenario");
  r.Register<ReloadScenarioHolder>("ProtoReloadScenarioHolder");
  r.Register<AimAndExploseScenario>("ProtoAimAndExploseScenario");
  r.Register<AimAndKillEnemyScenario>("ProtoAimAndKillEnemyScenario");
  r.Register<EnemyAimAndFireScenario>("ProtoEnemyAimAndFireScenario");
  r.Register<EnemyLookAtTargetScenario>("ProtoEnemyLookAtTargetScenario");
  r.Register<EnemyChangePoseScenario>("ProtoEnemyChangePoseScenario");
  r.Register<MoveScenario>("ProtoMoveScenario");
  r.Register<MoveScenario2>("ProtoMoveScenario2");
  r.Register<InspectAnHeroScenario>("ProtoInspectAnHeroScenario");
  r.Register<InspectAnLastKilledEnemyScenario>("ProtoInspectAnLastKilledEnemyScenario");
}

// The config is allocated here and later filled in place, so a reference taken from Root() before
// Start stays the right one afterwards.
PrototypeProgram::PrototypeProgram(eng::Engine& engine) : _engine(engine), _root(std::make_unique<RootConfig>()) {}
// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the complete types.
PrototypeProgram::~PrototypeProgram() = default;

// Later calls return the player made by the first one, with its counters as they stand. Default
// settings apply: three levels to clear, a reload every four shots, 240 seconds per level.
PrototypeAutoplay& PrototypeProgram::StartAutoplay() {
  if (!_autoplay) _autoplay = std::make_unique<PrototypeAutoplay>(_engine, PrototypeAutoplay::Settings{});
  return *_autoplay;
}

// The vector must come in empty: the check after validation looks at all of it, so an entry left
// by the caller also makes Start return false.
bool PrototypeProgram::Start(const std::string& contentRoot, std::vector<std::string>& errors, const std::string& firstScene) {
  // For example "content" becomes "content/prototype", the base for prefabs and scenes; the loader
  // below takes contentRoot without the suffix.
  const std::string root = contentRoot + "/prototype";
  for (std::string& e : LoadAndValidatePrototypeContent(contentRoot, *_root)) errors.push_back(std::move(e));
  if (!errors.empty()) return false;

  const eng::ComponentRegistry& registry = eng::ComponentRegistry::Default();
  _prefabs = std::make_unique<eng::PrefabLibrary>(root, registry);
  // The source gets a raw pointer to the prefab library, so the library is created first and kept
  // as a member.
  _engine.Scenes().AddSource(std::make_shared<eng::SceneFileSource>(registry, root, _prefabs.get()));
  Layers::ApplyCollisionMatrix(_engine.GetSubsystem<eng::PhysicsWorld>());

  auto& di = _engine.GetSubsystem<eng::DiSystem>();
  RegisterPrototypeInstallers(di.Installers());
  di.Project().AddInstaller(std::make_unique<ProjectInstaller>());
  // Hands over the config that validation has just filled, so it cannot move above that step.
  di.Project().AddInstaller(std::make_unique<ConfigsInstaller>(*_root));
  // Read once, here: a trace set after Start is never bound.
  if (_trace) di.Project().AddInstaller(std::make_unique<PrototypeTraceInstaller>(_trace));
  try {
    // The returned scope is not used. The call is made so that a project scope that cannot be
    // built is reported through errors now, before a scene is requested.
    di.Project().Scope();
  } catch (const eng::InjectionError& e) {
    errors.emplace_back(e.what());
    return false;
  }
  // An empty name starts the program without a scene. Loading is asynchronous, so true means the
  // scene was requested, not that it is ready.
  if (!firstScene.empty()) _engine.Scenes().LoadSceneAsync(firstScene);
  return true;
}

}  // namespace game::proto
