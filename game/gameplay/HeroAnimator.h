// HeroAnimator: plays the rifle's animations: taking the rifle up when the level starts (a
// shorter take-up in the first tutorial or when the level says so), the reload when asked,
// and back to idle each time the scope goes up.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "game/gameplay/IHeroGunSkin.h"

namespace game {

class GameEvents;
class ITutorialController1;
class IZoomController;
struct LevelSettings;

class HeroAnimator : public eng::Component, public eng::IInjectable, public IHeroAnimator {
 public:
  static constexpr const char* AN_Reload = "Reload";
  static constexpr const char* AN_GetWeapon = "Get_Weapon";
  static constexpr const char* AN_GetWeapon_Tutor = "Get_Weapon Tutor";
  static constexpr const char* AN_Idle = "Idle";
  static constexpr const char* PN_ReloadSpeed = "Reload Speed";

  void Inject(eng::Injector& in) override;
  void OnStart() override;

  eng::ReactiveCommand<eng::Unit>& PlayReload() override { return _playReload; }
  float GetClipLength(std::string_view clipName) const override;
  void SetReloadSpeed(float speed) override;

 private:
  void CrossFade(const char* state);

  IHeroGunSkin* _heroGunSkin = nullptr;
  IZoomController* _zoomController = nullptr;
  ITutorialController1* _tutorialController = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  GameEvents* _gameEvents = nullptr;
  eng::ReactiveCommand<eng::Unit> _playReload;
};

}  // namespace game
