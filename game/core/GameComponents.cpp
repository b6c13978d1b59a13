/*
 * Fills a registry that maps names to component types, so that scene content can ask for a
 * component by its string. RegisterEveryComponent is the wide entry point: it runs the engine's
 * groups and then hands the same registry to RegisterGameComponents, which adds the game's types.
 * Some registrations go elsewhere: sprites, enemy brains and animator state behaviours are set up
 * through static calls that don't take the registry. A component class that is left out here still
 * compiles, but its name is not known to the registry.
 */
#include "game/core/GameComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/di/DiComponents.h"
#include "engine/ik/IkComponents.h"
#include "engine/model/ModelComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/spline/SplineComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/core/ActivatorByVersion.h"
#include "game/core/LevelSettingsOverride.h"
#include "game/core/LoadingComponents.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/BulletTrackingInstaller.h"
#include "game/gameplay/EndTrackingCamera.h"
#include "game/gameplay/TrackingCamera.h"
#include "game/ui/UiBulletTracking.h"
#include "game/gameplay/Decal.h"
#include "game/gameplay/ParticleFX.h"
#include "game/props/SoundController.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/HeroAnimator.h"
#include "game/gameplay/HeroController.h"
#include "game/gameplay/HeroFacade.h"
#include "game/gameplay/HeroGunShooter.h"
#include "game/gameplay/HeroGunSkin.h"
#include "game/gameplay/HeroSmb.h"
#include "game/gameplay/HeroWeapon.h"
#include "game/gameplay/Weapon.h"
#include "game/gameplay/Wheel.h"
#include "game/gameplay/HeroGunDragHandler.h"
#include "game/gameplay/HeroGunInstaller.h"
#include "game/gameplay/HeroGunRotor.h"
#include "game/input/AutoRotateSensor.h"
#include "game/input/DragHandler.h"
#include "game/input/MobileButtonColor.h"
#include "game/ui/UiGameplayView.h"
#include "game/ui/UiScopeHandle.h"
#include "game/ui/UiElem.h"
#include "game/gameplay/EnemyWavesController.h"
#include "game/gameplay/LevelController.h"
#include "game/units/AgentAnimator.h"
#include "game/units/AgentMaterial.h"
#include "game/units/BanditAi.h"
#include "game/units/BanditAnimator.h"
#include "game/units/BanditArmor.h"
#include "game/units/BanditController.h"
#include "game/units/BanditFacade.h"
#include "game/units/BanditHead.h"
#include "game/units/BanditHelmet.h"
#include "game/units/EnemyBrain.h"
#include "game/units/EnemyWeapons.h"
#include "game/units/ModelNodeLink.h"
#include "game/units/EnemyInstaller.h"
#include "game/units/UnitSettings.h"
#include "game/util/SafeArea.h"
#include "game/ui/GameSprites.h"
#include "game/ui/UiBulletsView.h"
#include "game/ui/UiFailView.h"
#include "game/ui/ArsenalComponents.h"
#include "game/ui/UiHeroHpView.h"
#include "game/ui/UiMapGoalView.h"
#include "game/ui/UiMapView.h"
#include "game/ui/UiMissionInfoController.h"
#include "game/ui/UiMissionInfoView.h"
#include "game/ui/UiMoneyHud.h"
#include "game/ui/UiPause.h"
#include "game/ui/UiScopeView.h"
#include "game/ui/UiWinScreen.h"
#include "game/ui/NewGunWindow.h"
#include "game/ui/Touchable.h"
#include "game/ui/UiAimView.h"
#include "game/ui/UiButtonGlow.h"
#include "game/ui/UiButtonPulsator.h"
#include "game/ui/UiFireButtonView.h"
#include "game/ui/UiGameplayGoalView.h"
#include "game/ui/UiMapAvatarsPreserveAspect.h"
#include "game/ui/UiMapMarkerView.h"
#include "game/ui/UiScopeCircleView.h"
#include "game/ui/UiUnlock.h"

namespace game {

// Adds only the game's own types, so a caller that also needs the engine's has to use
// RegisterEveryComponent or register those itself. Two groups, loading and arsenal, are added by
// helper functions that receive the same registry; look there for their names before adding one
// here.
void RegisterGameComponents(eng::ComponentRegistry& registry) {
  // Content names the game's own pictures like any sprite.
  GameSprites::Install();
  // The template argument picks the class and the string is the name content uses. The compiler
  // doesn't compare the two, so renaming a class leaves its string behind, which keeps existing
  // content working, while editing the string cuts off content that still has the old one.
  registry.Register<ActivatorByVersion>("ActivatorByVersion");
  registry.Register<LevelSettingsOverride>("LevelSettingsOverride");
  RegisterLoadingComponents(registry);
  registry.Register<UiElem>("UiElem");
  registry.Register<EnemyInstaller>("EnemyInstaller");
  registry.Register<LevelController>("LevelController");
  registry.Register<EnemyWavesController>("EnemyWavesController");
  registry.Register<UnitSettings>("UnitSettings");
  registry.Register<AgentAnimator>("AgentAnimator");
  registry.Register<AgentMaterial>("AgentMaterial");
  registry.Register<BanditAi>("BanditAi");
  registry.Register<BanditFacade>("BanditFacade");
  registry.Register<BanditController>("BanditController");
  registry.Register<BanditHead>("BanditHead");
  registry.Register<BanditHelmet>("BanditHelmet");
  registry.Register<BanditArmor>("BanditArmor");
  registry.Register<BanditAnimator>("BanditAnimator");
  registry.Register<EnemyWeapons>("EnemyWeapons");
  registry.Register<ModelNodeLink>("ModelNodeLink");
  // Takes no registry, so whatever it sets up is kept outside the one being filled here. It still
  // belongs to this function, because a caller expects the game's types to be ready once it
  // returns.
  EnemyBrain::Register();
  registry.Register<SafeArea>("SafeArea");
  registry.Register<SafeBottomPanel>("SafeBottomPanel");
  // Touch input
  registry.Register<Sensor>("Sensor");
  // No include above bears this class's name, nor those of Sensor, SafeBottomPanel, Dropable or
  // PooledParticleFx. Their declarations arrive through the other headers, so removing an include
  // that seems to serve a single line can break another.
  registry.Register<MobileButton>("MobileButton");
  registry.Register<AutoRotateSensor>("AutoRotateSensor");
  registry.Register<MobileButtonColor>("MobileButtonColor");
  registry.Register<DragHandler>("DragHandler");
  // The hero's gun and cameras
  registry.Register<HeroGunInstaller>("HeroGunInstaller");
  registry.Register<HeroGunDragHandler>("HeroGunDragHandler");
  registry.Register<HeroGunRotor>("HeroGunRotor");
  registry.Register<CameraController>("CameraController");
  // The HUD's zoom widgets
  registry.Register<UiGameplayView>("UiGameplayView");
  registry.Register<UiScopeHandle>("UiScopeHandle");
  registry.Register<UiScopeView>("UiScopeView");
  registry.Register<UiBulletsView>("UiBulletsView");
  registry.Register<UiHeroHpView>("UiHeroHpView");
  registry.Register<UiPause>("UiPause");
  registry.Register<UiMoneyHud>("UiMoneyHud");
  registry.Register<UiMapView>("UiMapView");
  registry.Register<UiMapGoalView>("UiMapGoalView");
  registry.Register<UiMissionInfoView>("UiMissionInfoView");
  // This is the installer, registered beside the view of the same window; the map marker further
  // down has the same pair. Each half has its own name in the registry and needs its own line.
  registry.Register<UiMissionInfoInstaller>("UiMissionInfoInstaller");
  registry.Register<UiWinScreen>("UiWinScreen");
  registry.Register<UiFailView>("UiFailView");
  registry.Register<UiGameplayGoalView>("UiGameplayGoalView");
  registry.Register<UiAimView>("UiAimView");
  registry.Register<UiFireButtonView>("UiFireButtonView");
  registry.Register<UiButtonGlow>("UiButtonGlow");
  registry.Register<UiButtonPulsator>("UiButtonPulsator");
  registry.Register<Touchable>("Touchable");
  registry.Register<UiScopeCircleView>("UiScopeCircleView");
  registry.Register<UiMapMarkerView>("UiMapMarkerView");
  registry.Register<UiMapMarkerInstaller>("UiMapMarkerInstaller");
  registry.Register<UiMapAvatarsPreserveAspect>("UiMapAvatarsPreserveAspect");
  registry.Register<UiUnlock>("UiUnlock");
  registry.Register<NewGunWindow>("NewGunWindow");
  // The arsenal's types are listed in their own function, so they don't appear among the names
  // here.
  RegisterArsenalComponents(registry);
  // Shooting and the hero rig.
  registry.Register<Bullet>("Bullet");
  registry.Register<Dropable>("Dropable");
  registry.Register<Weapon>("Weapon");
  registry.Register<HeroGunShooter>("HeroGunShooter");
  registry.Register<HeroWeapon>("HeroWeapon");
  registry.Register<HeroGunSkin>("HeroGunSkin");
  registry.Register<HeroAnimator>("HeroAnimator");
  registry.Register<HeroController>("HeroController");
  registry.Register<HeroFacade>("HeroFacade");
  registry.Register<Wheel>("Wheel");
  registry.Register<SoundController>("SoundController");
  registry.Register<ParticleFX>("ParticleFX");
  registry.Register<PooledParticleFx>("PooledParticleFx");
  // "Decal" is the engine's projected mark; the pooled game decal sits beside it.
  registry.Register<Decal>("LevelDecal");
  // The bullet camera of the final shot.
  registry.Register<BulletTrackingInstaller>("BulletTrackingInstaller");
  registry.Register<TrackingCamera>("TrackingCamera");
  registry.Register<EndTrackingCamera>("EndTrackingCamera");
  registry.Register<UiBulletTracking>("UiBulletTracking");
  // State behaviours belong to the animation system and have a registry of their own, reached
  // statically. It is given a factory instead of a type: each call of the lambda makes a new
  // HeroSmb, so state held in one instance isn't shared with the next. The lambda captures nothing
  // and can safely outlive this function.
  eng::StateBehaviourRegistry::Register("HeroSmb", [] { return std::make_shared<HeroSmb>(); });
}

// Gives one registry the complete set, engine groups first and the game's last. The engine's
// "Decal" and the game's "LevelDecal" meet in this registry, which is why their names must differ.
// A new engine group has to be added to this list to be available to callers that rely on it.
void RegisterEveryComponent(eng::ComponentRegistry& r) {
  eng::RegisterDiComponents(r);
  eng::RegisterPhysicsComponents(r);
  eng::RegisterNavComponents(r);
  eng::RegisterSplineComponents(r);
  eng::RegisterAnimComponents(r);
  eng::RegisterIkComponents(r);
  eng::RegisterRenderComponents(r);
  eng::RegisterModelComponents(r);
  eng::RegisterCameraComponents(r);
  eng::RegisterUiComponents(r);
  eng::RegisterAudioComponents(r);
  RegisterGameComponents(r);
}

}  // namespace game
