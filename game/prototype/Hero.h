// Hero: the player's character in a prototype level. It walks where the movement keys
// point relative to the camera while not in aim mode, stands still in aim mode, drives
// its animator from the body's velocity, and hides its own meshes (layer NoVisible) while
// the close aiming view is up.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"

namespace game::proto {

class GameState;
class ICameraController;
class IHeroFacade;
class IMouseAndKeyboardControl;
struct HeroConfig;
struct MoverConfig;

class Hero final : public eng::Component, public eng::IInjectable {
 public:
  // Needs GameState, IHeroFacade, MoverConfig, HeroConfig, IMouseAndKeyboardControl,
  // ICameraController.
  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void OnUpdate() override;

  bool AimMode() const;

 private:
  GameState* _gameState = nullptr;
  IHeroFacade* _heroFacade = nullptr;
  const MoverConfig* _moverConfig = nullptr;
  const HeroConfig* _heroConfig = nullptr;
  IMouseAndKeyboardControl* _control = nullptr;
  ICameraController* _cameraController = nullptr;
};

}  // namespace game::proto
