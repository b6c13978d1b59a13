// HeroController: the hero rig's reactions to the level: it reloads when the magazine is
// empty (and silently on a win, so the win screen shows a full one), takes the camera
// collider away once the hero is dead or has won, and hides the rifle model while the
// scope is up and until the level starts. A reload the player sees plays its sound.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/routine/Routine.h"

namespace eng {
class Collider;
}

namespace game {

class GameEvents;
class HeroState;
class IGcWeapon;
class IHeroAnimator;
class IHeroGunSkin;
class ITutorialController1;
class SoundController;
class IZoomController;
class LevelState;
struct LevelSettings;

class HeroController : public eng::Component, public eng::IInjectable {
 public:
  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;
  void OnStart() override;

  // The reload cycle: notified sets IsReload for its length (the inputs then hold fire).
  void StartReload(bool notified);
  // For rigs wired by hand.
  void SetReloadSound(SoundController* sound) { _reloadSound.Reset(sound); }

 private:
  eng::Routine Reload(bool notified);

  eng::Handle<eng::Collider> _cameraCollider;
  eng::Handle<SoundController> _reloadSound;
  IGcWeapon* _gcWeapon = nullptr;
  HeroState* _heroState = nullptr;
  LevelState* _levelState = nullptr;
  IHeroAnimator* _heroAnimator = nullptr;
  IZoomController* _zoomController = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  IHeroGunSkin* _heroGunSkin = nullptr;
  GameEvents* _gameEvents = nullptr;
  ITutorialController1* _tutorialController = nullptr;
};

}  // namespace game
