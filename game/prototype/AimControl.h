// AimControl: aim mode (key C), the close aiming view (held right button), the aim drag
// within its limits with the recoil on top, and firing projectiles from the weapon or the
// eye. Firing, drag-aiming and the aiming view act only in aim mode and not while reloading;
// reloading closes the view.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Transform;
}

namespace game::proto {

class GameEvents;
class GameState;
class HeroDefaultBulletPool;
class HeroZoomBulletPool;
class IAimMarkerView;
class ICameraController;
class IHeroFacade;
class IMouseAndKeyboardControl;
enum class EView : int;
struct HeroConfig;

class IAimControl {
 public:
  virtual ~IAimControl() = default;
  // Points the aim at a target's aim point (scripted scenarios); null is an error.
  virtual void Aim(eng::Transform* aimPoint) = 0;
  virtual void TryFire() = 0;
};

class AimControl final : public eng::Component, public IAimControl, public eng::IInjectable {
 public:
  // Needs IMouseAndKeyboardControl, GameState, GameEvents, HeroConfig, IHeroFacade,
  // ICameraController, both hero projectile pools; the aim marker when bound.
  void Inject(eng::Injector& in) override;
  void OnStart() override;

  void Aim(eng::Transform* aimPoint) override;
  void TryFire() override;

  void ToggleAimMode();
  void OpenAimView();
  void CloseAimView();
  void Drag(const eng::Vec2& delta);
  bool AimViewEnabled() const { return _aimViewEnabled; }
  float Yaw() const { return _angleX; }
  float Pitch() const { return _angleY; }
  float RecoilOffset() const { return _recoilOffset; }
  int NextProjectileId() const { return _projID; }

 private:
  bool CanAct() const;
  void ApplyAim(bool force);
  void SetRotation();

  IMouseAndKeyboardControl* _control = nullptr;
  GameState* _gameState = nullptr;
  GameEvents* _gameEvents = nullptr;
  const HeroConfig* _heroConfig = nullptr;
  IHeroFacade* _heroFacade = nullptr;
  ICameraController* _cameraController = nullptr;
  IAimMarkerView* _aimMarker = nullptr;
  HeroDefaultBulletPool* _defaultPool = nullptr;
  HeroZoomBulletPool* _zoomPool = nullptr;
  bool _aimViewEnabled = false;
  EView _previousView{};
  float _angleX = 0.f;
  float _angleY = 0.f;
  float _recoilOffset = 0.f;
  int _projID = 0;
  eng::Tween _recoil, _flash;
};

}  // namespace game::proto
