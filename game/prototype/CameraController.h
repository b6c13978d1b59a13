// CameraController: the prototype's three virtual cameras over the engine's camera rig —
// the world camera (orbited with inertia by right-button drags outside aim mode), the
// right-shoulder camera and the aiming camera through the hero's eye — chosen by the view
// state (the chosen one gets priority 100, the others 10).
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/math/Math.h"

namespace eng {
class Camera;
class CameraBrain;
class VirtualCamera;
}  // namespace eng

namespace game::proto {

class GameState;
class IHeroFacade;
class IMouseAndKeyboardControl;
enum class EView : int;
struct HeroConfig;

class ICameraController {
 public:
  virtual ~ICameraController() = default;
  virtual eng::Vec3 AimDirection() const = 0;
  virtual eng::Vec2 ScreenSize() const = 0;
  virtual eng::Quat GetWorldCamRotation() const = 0;
  virtual void SetWorldCamRotation(const eng::Quat& q) = 0;
  // Where the camera ray through a screen point meets the height 0 (the point itself
  // when the ray runs level or away from the ground).
  virtual eng::Vec3 ScreenToWorld(const eng::Vec2& screen) const = 0;
  virtual eng::Vec2 WorldToScreen(const eng::Vec3& world) const = 0;
  // The normalised stick vector laid on the ground along the camera's forward and right.
  virtual eng::Vec3 ConvertWASDToWorld(const eng::Vec2& v) const = 0;
  virtual void SetAimCamDefaultDamping() = 0;
  virtual void SetAimCamZeroDamping() = 0;
};

class CameraController final : public eng::Component, public ICameraController, public eng::IInjectable {
 public:
  CameraController() = default;
  CameraController(const CameraController& o)
      : eng::Component(o), _worldCam1(o._worldCam1), _rightShoulderCam(o._rightShoulderCam), _aimingCam(o._aimingCam) {}

  void Describe(eng::Fields& f) override;
  // Needs IHeroFacade, GameState, HeroConfig; the rig's brain and the mouse control when bound.
  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void OnLateUpdate() override;

  eng::Vec3 AimDirection() const override;
  eng::Vec2 ScreenSize() const override;
  eng::Quat GetWorldCamRotation() const override;
  void SetWorldCamRotation(const eng::Quat& q) override;
  eng::Vec3 ScreenToWorld(const eng::Vec2& screen) const override;
  eng::Vec2 WorldToScreen(const eng::Vec3& world) const override;
  eng::Vec3 ConvertWASDToWorld(const eng::Vec2& v) const override;
  void SetAimCamDefaultDamping() override;
  void SetAimCamZeroDamping() override;

  eng::VirtualCamera* CameraFor(EView view) const;
  const eng::Vec2& PendingOrbitDelta() const { return _orbitDelta; }
  float WorldPitch() const { return _pitch; }
  float WorldYaw() const { return _yaw; }
  // One frame of the orbit's inertia (the end of every frame runs it).
  void StepOrbit();

 private:
  eng::Camera* MainCamera() const;

  eng::Handle<eng::VirtualCamera> _worldCam1, _rightShoulderCam, _aimingCam;
  IHeroFacade* _heroFacade = nullptr;
  eng::CameraBrain* _brain = nullptr;
  GameState* _gameState = nullptr;
  const HeroConfig* _heroConfig = nullptr;
  IMouseAndKeyboardControl* _control = nullptr;
  std::map<EView, eng::Handle<eng::VirtualCamera>> _cameras;
  eng::Vec2 _orbitDelta{0.f};
  float _pitch = 30.f, _yaw = 0.f;
};

}  // namespace game::proto
